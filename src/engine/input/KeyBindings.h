#pragma once
// The steering keys of both players, by scancode (the key's place on the keyboard, so every layout
// works), kept in "controls.json" of the data folder. Each of the eight actions (up, down, left and
// right of two players) has one key and no key serves two actions. The keys the menus and the
// window need (Escape, Enter, Space, F11, F12) cannot be bound.
//
//   {"version": 1, "_keys": "player 1: W, S, A, D; ...", "player1.up": 26, "player1.down": 22, ...}
//
// The values are scancodes; "_keys" only reminds a person reading the file of their names. A file
// that is not this (bad JSON, an action missing, an unknown or reserved scancode, a key bound twice)
// is damaged: the defaults are used and the log says why.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class KeyBindings {
public:
    enum class Action {
        Player1Up,
        Player1Down,
        Player1Left,
        Player1Right,
        Player2Up,
        Player2Down,
        Player2Left,
        Player2Right,
        Count
    };
    static constexpr int kActionCount = static_cast<int>(Action::Count);
    static constexpr const char* kFileName = "controls.json";
    static constexpr std::size_t kMaxFileBytes = 16384;

    /// W S A D for player 1, the arrow keys for player 2.
    KeyBindings();

    int key(Action action) const { return keys_[index(action)]; }
    /// Binds `action` to `scancode`. An action that had that key takes the old key of `action`
    /// instead, so no key serves two actions and none is lost. False (with the reason in `why`)
    /// for an unknown or reserved key.
    bool rebind(Action action, int scancode, std::string& why);
    /// The action bound to `scancode`, if any.
    std::optional<Action> actionOf(int scancode) const;

    /// True for the keys that keep their meaning: Escape, Enter (both), Space, F11 and F12.
    static bool isReserved(int scancode);
    /// True for a scancode the keyboard can send (1..511), reserved or not.
    static bool isKnownKey(int scancode);
    /// The file's name of an action ("player1.up"), and its action.
    static const char* actionId(Action action);
    static std::optional<Action> actionFromId(std::string_view id);
    /// The player (1 or 2) and the direction ("UP", "DOWN", "LEFT", "RIGHT") of an action.
    static int player(Action action);
    static const char* direction(Action action);
    /// The key's name as the screen shows it: "W", "LEFT", "LEFT SHIFT"; "KEY 123" for keys
    /// without a name.
    static std::string keyName(int scancode);

    std::string toText() const;
    /// Bindings from the file's text; nothing, with the reason in `why`, when it is damaged.
    static std::optional<KeyBindings> fromText(std::string_view text, std::string& why);

    /// The data folder's bindings; the defaults when there is no file yet, or when it is damaged
    /// (logged as a warning with the reason).
    static KeyBindings load();
    bool save() const;

    bool operator==(const KeyBindings&) const = default;

private:
    static std::size_t index(Action action) { return static_cast<std::size_t>(action); }
    std::array<int, kActionCount> keys_{};
};

}  // namespace engine
