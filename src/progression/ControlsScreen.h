#pragma once
// The controls screen of the options: every steering key of both players, shown by its name and
// rebound by pressing its button and then the new key (Escape keeps the old one); a key that
// already steered something else swaps places with the old key, so no key is lost. "Default keys"
// puts W A S D and the arrows back. The keys are kept in the data folder at once. The screen also
// lists the gamepads connected now, and where mappings for unusual pads go.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/input/KeyBindings.h"
#include "engine/ui/Text.h"

#include <optional>
#include <string>
#include <vector>

class ControlsScreen : public engine::Behaviour {
public:
    /// The key names, one text per action in the order of KeyBindings::Action (player 1 up, down,
    /// left, right, then player 2).
    std::vector<engine::Handle<engine::Text>> keys;
    engine::Handle<engine::Text> prompt;    // what to do now, or what the last change did
    engine::Handle<engine::Text> gamepads;  // the connected pads

    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;

    /// Shows the screen (its object) with the current keys.
    void open();
    /// Hides it; a key being waited for keeps its old binding.
    void close();
    /// Waits for the new key of an action ("player1.up", ...).
    void rebind(const std::string& actionId);
    /// W A S D and the arrow keys again, kept at once.
    void resetDefaults();

    /// The action waiting for its new key, if any.
    std::optional<engine::KeyBindings::Action> waitingFor() const { return waiting_; }

private:
    void takeKey(int scancode);
    void keep(const engine::KeyBindings& bindings);
    void showKeys();
    void showGamepads();
    void say(const std::string& text);

    std::optional<engine::KeyBindings::Action> waiting_;
    int shownPadChanges_ = -1;  // the pad list shown belongs to this count of connects/disconnects
};
