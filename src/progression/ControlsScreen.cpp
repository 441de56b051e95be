/*
 * Shows the steering keys and connected pads, and runs the rebinding of one key at a time.
 * Pressing a key's button stores the action in `waiting_` and starts a capture in the input;
 * onUpdate polls for the captured key and passes it to takeKey. Accepted changes and the defaults
 * both go through keep, which applies, saves and redraws them. Hiding the screen ends an open
 * capture.
 */
#include "progression/ControlsScreen.h"

#include "core/ProgressionPorts.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/DataFolder.h"
#include "engine/input/GamepadMappings.h"
#include "engine/input/Input.h"
#include "engine/input/KeyBindings.h"
#include "progression/TapSound.h"

namespace {
const engine::ComponentType<ControlsScreen> registration("ControlsScreen", [](auto& t) {
    t.field("keys", &ControlsScreen::keys)
        .field("prompt", &ControlsScreen::prompt)
        .field("gamepads", &ControlsScreen::gamepads)
        .op("open", &ControlsScreen::open)
        .op("close", &ControlsScreen::close)
        .op("rebind", &ControlsScreen::rebind)
        .op("resetDefaults", &ControlsScreen::resetDefaults);
});

using Action = engine::KeyBindings::Action;

constexpr const char* kChoose = "Choose a key to change it";

// "PLAYER 1 UP"
std::string actionName(Action action) {
    return "PLAYER " + std::to_string(engine::KeyBindings::player(action)) + " " +
           engine::KeyBindings::direction(action);
}
}  // namespace

void ControlsScreen::onEnable() {
    showKeys();
    showGamepads();
    say(kChoose);
}

void ControlsScreen::onDisable() {
    // The capture lives in the input and not in this screen, so it has to be cancelled here or it
    // would stay open after the screen is hidden.
    if (waiting_)
        if (engine::Input* input = engine::Input::current()) input->cancelKeyCapture();
    waiting_.reset();
}

void ControlsScreen::onUpdate() {
    engine::Input* input = engine::Input::current();
    if (!input) return;
    if (waiting_)
        if (auto key = input->takeCapturedKey()) takeKey(*key);
    // The pad list is rebuilt only when the count of connects and disconnects has moved, not on
    // every update.
    if (input->padChanges() != shownPadChanges_) showGamepads();
}

void ControlsScreen::open() {
    TapSound::play();
    object().setActive(true);
}

void ControlsScreen::close() {
    progressionlinks::playSound(GameSound::Back);
    object().setActive(false);  // onDisable lets go of a key being waited for
}

void ControlsScreen::rebind(const std::string& actionId) {
    TapSound::play();
    engine::Input* input = engine::Input::current();
    auto action = engine::KeyBindings::actionFromId(actionId);
    if (!action) {
        engine::log::error("The controls screen has no action \"{}\"", actionId);
        return;
    }
    if (!input) return;
    showKeys();  // a key still waited for shows its old name again
    waiting_ = action;
    input->beginKeyCapture();
    // The action's number is its place in `keys`, so the texts must stay in the order of the enum.
    const auto index = static_cast<std::size_t>(*action);
    if (index < keys.size() && keys[index]) keys[index]->setText("...");
    say("Press the new key for " + actionName(*action) + " (Escape keeps " +
        engine::KeyBindings::keyName(input->bindings().key(*action)) + ")");
}

void ControlsScreen::resetDefaults() {
    TapSound::play();
    if (engine::Input* input = engine::Input::current()) input->cancelKeyCapture();
    // Dropped before the defaults are applied, so that a later update does not look for a key for
    // the old action.
    waiting_.reset();
    keep(engine::KeyBindings());
    say("The default keys are back: W A S D for player 1, the arrow keys for player 2");
}

void ControlsScreen::takeKey(int scancode) {
    const Action action = *waiting_;
    // `waiting_` must hold an action on entry, which onUpdate checks. It is cleared first so that
    // each way out below, refusals included, ends the wait.
    waiting_.reset();
    engine::Input* input = engine::Input::current();
    // Works on a copy: a refused key leaves the bindings in use untouched, and only keep puts the
    // copy into force.
    engine::KeyBindings bindings = input->bindings();
    const std::string oldName = engine::KeyBindings::keyName(bindings.key(action));
    if (scancode == engine::key::Escape) {
        showKeys();
        say(actionName(action) + " stays " + oldName);
        return;
    }
    // The old key name and the key's present owner are both read before the rebind, because the
    // swap changes them. If player 1 up is on W and takes the key of player 2 up, the message
    // names player 2 up as taking W.
    const auto previousOwner = bindings.actionOf(scancode);
    std::string why;
    if (!bindings.rebind(action, scancode, why)) {
        showKeys();
        say(why + ": " + actionName(action) + " stays " + oldName);
        return;
    }
    keep(bindings);
    std::string said = actionName(action) + " is now " + engine::KeyBindings::keyName(scancode);
    // Pressing the key the action already has makes it its own previous owner, so no swap is
    // reported.
    if (previousOwner && *previousOwner != action) said += ", and " + actionName(*previousOwner) + " takes " + oldName;
    say(said);
}

void ControlsScreen::keep(const engine::KeyBindings& bindings) {
    if (engine::Input* input = engine::Input::current()) input->applyBindings(bindings);
    // A failed save is only logged: the new keys still steer in this run.
    if (!bindings.save()) engine::log::error("The keys could not be kept for the next run");
    showKeys();
}

void ControlsScreen::showKeys() {
    engine::Input* input = engine::Input::current();
    // Without an input the default keys are shown.
    const engine::KeyBindings bindings = input ? input->bindings() : engine::KeyBindings();
    for (std::size_t i = 0; i < keys.size() && i < engine::KeyBindings::kActionCount; ++i)
        if (keys[i]) keys[i]->setText(engine::KeyBindings::keyName(bindings.key(static_cast<Action>(i))));
}

void ControlsScreen::showGamepads() {
    engine::Input* input = engine::Input::current();
    // Noted before the early return below, since otherwise a screen without a pad text would come
    // back here on every update.
    shownPadChanges_ = input ? input->padChanges() : 0;
    if (!gamepads) return;
    std::string text;
    if (input)
        for (const engine::Input::PadInfo& pad : input->connectedPads())
            text += (pad.player ? "PLAYER " + std::to_string(pad.player) + ": " : std::string("NOT USED: ")) +
                    pad.name + "\n";
    if (text.empty()) text = "No gamepad connected\n";
    text += std::string("Mappings for unusual pads: ") + engine::GamepadMappings::kFileName + " in " +
            engine::DataFolder::path();
    gamepads->setText(text);
}

void ControlsScreen::say(const std::string& text) {
    if (prompt) prompt->setText(text);
}
