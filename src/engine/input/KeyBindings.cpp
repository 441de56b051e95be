/*
 * Holds one scancode per action in an array indexed by the enum, and turns that array into JSON
 * text and back. On loading, the file's text passes through a parser that checks it whole, so a
 * caller gets either a complete set from the file or the defaults, never a mixture. Changes at run
 * time go through a swap, which keeps the keys distinct. The constructor, the writer, the parser
 * and the id lookups share one constant table, so ids and default keys are written down once.
 */
#include "engine/input/KeyBindings.h"

#include "engine/core/Log.h"
#include "engine/data/DataFolder.h"
#include "engine/data/JsonRecord.h"

#include <SDL.h>

#include <cctype>

namespace engine {

namespace {

struct ActionInfo {
    const char* id;
    int player;
    const char* direction;
    SDL_Scancode defaultKey;
};

// The rows must stand in the order of Action, because info() and the loops use the enum's value as
// the index. toText() also counts on the first four rows being player 1's.
constexpr ActionInfo kActions[KeyBindings::kActionCount] = {
    {"player1.up", 1, "UP", SDL_SCANCODE_W},         {"player1.down", 1, "DOWN", SDL_SCANCODE_S},
    {"player1.left", 1, "LEFT", SDL_SCANCODE_A},     {"player1.right", 1, "RIGHT", SDL_SCANCODE_D},
    {"player2.up", 2, "UP", SDL_SCANCODE_UP},        {"player2.down", 2, "DOWN", SDL_SCANCODE_DOWN},
    {"player2.left", 2, "LEFT", SDL_SCANCODE_LEFT},  {"player2.right", 2, "RIGHT", SDL_SCANCODE_RIGHT},
};

// Action::Count would index one past the last row, so the public functions below test for it
// before they call this.
const ActionInfo& info(KeyBindings::Action action) { return kActions[static_cast<int>(action)]; }

}  // namespace

KeyBindings::KeyBindings() {
    for (int i = 0; i < kActionCount; ++i)
        keys_[static_cast<std::size_t>(i)] = kActions[i].defaultKey;
}

// Zero is SDL_SCANCODE_UNKNOWN and SDL_NUM_SCANCODES is a count, so both ends are shut out.
// Whatever passes can also index the `used` array in fromText().
bool KeyBindings::isKnownKey(int scancode) { return scancode > 0 && scancode < SDL_NUM_SCANCODES; }

bool KeyBindings::isReserved(int scancode) {
    switch (scancode) {
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_RETURN2:
        case SDL_SCANCODE_KP_ENTER:
        case SDL_SCANCODE_SPACE:
        case SDL_SCANCODE_F11:
        case SDL_SCANCODE_F12:
            return true;
        default:
            return false;
    }
}

// All checks come before the first write, so a refused key leaves the bindings as they were. A
// change lives only in memory until the caller uses save().
bool KeyBindings::rebind(Action action, int scancode, std::string& why) {
    if (action == Action::Count) {
        why = "no such action";
        return false;
    }
    if (!isKnownKey(scancode)) {
        why = "not a key of the keyboard";
        return false;
    }
    if (isReserved(scancode)) {
        why = keyName(scancode) + " is kept for the menus and the window";
        return false;
    }
    const int old = keys_[index(action)];
    // With W (26) on player1.up and A (4) on player1.left, binding up to 4 first gives left the
    // 26, then up the 4. Rebinding an action to its own key changes nothing.
    if (auto other = actionOf(scancode); other && *other != action) keys_[index(*other)] = old;
    keys_[index(action)] = scancode;
    return true;
}

// The first match is the only one as long as no two actions share a key.
std::optional<KeyBindings::Action> KeyBindings::actionOf(int scancode) const {
    for (int i = 0; i < kActionCount; ++i)
        if (keys_[static_cast<std::size_t>(i)] == scancode) return static_cast<Action>(i);
    return std::nullopt;
}

const char* KeyBindings::actionId(Action action) { return action == Action::Count ? "" : info(action).id; }

std::optional<KeyBindings::Action> KeyBindings::actionFromId(std::string_view id) {
    for (int i = 0; i < kActionCount; ++i)
        if (id == kActions[i].id) return static_cast<Action>(i);
    return std::nullopt;
}

int KeyBindings::player(Action action) { return action == Action::Count ? 0 : info(action).player; }

const char* KeyBindings::direction(Action action) {
    return action == Action::Count ? "" : info(action).direction;
}

std::string KeyBindings::keyName(int scancode) {
    // The range check comes first so that SDL is asked only about scancodes inside its table. Its
    // answer is empty for a key without a name, which leads to the "KEY n" form.
    const char* name = isKnownKey(scancode) ? SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode)) : "";
    std::string shown = name ? name : "";
    if (shown.empty()) return "KEY " + std::to_string(scancode);
    // std::toupper is undefined for negative values, which a plain char can hold, hence the cast
    // to unsigned char.
    for (char& c : shown)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return shown;
}

std::string KeyBindings::toText() const {
    // The names are only a reminder for a person reading the file (quotes and backslashes escaped).
    std::string names;
    for (int i = 0; i < kActionCount; ++i) {
        // Index 0 opens player 1's list and index 4 player 2's. The comma is left out after 3 and
        // 7, the last key of each.
        if (i % 4 == 0) names += i == 0 ? "player 1: " : "; player 2: ";
        for (char c : keyName(keys_[static_cast<std::size_t>(i)])) {
            // The name of the backslash key, for one, would otherwise escape the character after
            // it and spoil the JSON string.
            if (c == '"' || c == '\\') names += '\\';
            names += c;
        }
        if (i % 4 != 3) names += ", ";
    }
    std::string text = "{\n  \"version\": 1,\n  \"_keys\": \"" + names + "\"";
    for (int i = 0; i < kActionCount; ++i)
        text += ",\n  \"" + std::string(kActions[i].id) + "\": " + std::to_string(keys_[static_cast<std::size_t>(i)]);
    return text + "\n}\n";
}

std::optional<KeyBindings> KeyBindings::fromText(std::string_view text, std::string& why) {
    if (text.size() > kMaxFileBytes) {
        why = "larger than " + std::to_string(kMaxFileBytes) + " bytes";
        return std::nullopt;
    }
    constexpr int kMissing = -1;
    int version = kMissing;
    KeyBindings bindings;
    // Replaces the constructor's defaults with a value that no key has, so an action absent from
    // the text shows up as missing instead of quietly keeping its default.
    bindings.keys_.fill(kMissing);
    JsonRecord record;
    record.field("version", version);
    for (int i = 0; i < kActionCount; ++i)
        record.field(kActions[i].id, bindings.keys_[static_cast<std::size_t>(i)]);
    if (!record.read(text, why)) return std::nullopt;
    if (version != 1) {
        why = "unknown version";
        return std::nullopt;
    }
    std::array<bool, SDL_NUM_SCANCODES> used{};
    for (int i = 0; i < kActionCount; ++i) {
        const int scancode = bindings.keys_[static_cast<std::size_t>(i)];
        const std::string id = std::string("\"") + kActions[i].id + "\"";
        // The order matters: the range test must come before used[] is indexed by the scancode.
        if (scancode == kMissing)
            why = id + " is missing";
        else if (!isKnownKey(scancode))
            why = id + " is not a key of the keyboard";
        else if (isReserved(scancode))
            why = id + ": " + keyName(scancode) + " is kept for the menus and the window";
        else if (used[static_cast<std::size_t>(scancode)])
            why = id + ": " + keyName(scancode) + " is bound twice";
        if (!why.empty()) return std::nullopt;
        used[static_cast<std::size_t>(scancode)] = true;
    }
    return bindings;
}

KeyBindings KeyBindings::load() {
    std::string text;
    // A failed read gives the defaults without a warning; only text that was read and then refused
    // is logged.
    if (!DataFolder::readFile(kFileName, text)) return KeyBindings();
    std::string why;
    if (auto bindings = fromText(text, why)) return *bindings;
    log::warning("The key bindings are damaged ({}); the default keys are used", why);
    return KeyBindings();
}

bool KeyBindings::save() const { return DataFolder::writeFile(kFileName, toText()); }

}  // namespace engine
