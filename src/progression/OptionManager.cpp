/*
 * Lets the player choose between two control layouts and remembers the choice under "JOY_LEFT".
 * onStart restores the stored layout, and the two side buttons switch the same four objects and
 * store 0 or 1. The layout panel itself starts hidden and is opened and closed separately.
 */
#include "progression/OptionManager.h"

#include "core/ProgressionPorts.h"
#include "engine/core/Engine.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/TypeRegistry.h"
#include "progression/TapSound.h"

namespace {
const engine::ComponentType<OptionManager> registration("OptionManager", [](auto& t) {
    t.field("JoyLeft", &OptionManager::JoyLeft)
        .field("btnLeft", &OptionManager::btnLeft)
        .field("JoyRight", &OptionManager::JoyRight)
        .field("btnRight", &OptionManager::btnRight)
        .field("GUI_OPJoy", &OptionManager::GUI_OPJoy)
        .op("clickActiveLeft", &OptionManager::clickActiveLeft)
        .op("clickActiveRight", &OptionManager::clickActiveRight)
        .op("clickOpJoy", &OptionManager::clickOpJoy)
        .op("clickBack", &OptionManager::clickBack);
});

void show(const engine::Handle<engine::SceneObject>& o, bool shown) {
    if (o) o->setActive(shown);
}

void storeSide(int value) {
    engine::prefs().setInt("JOY_LEFT", value);
    engine::prefs().flush();
}
}  // namespace

void OptionManager::onStart() {
    show(GUI_OPJoy, false);
    // 0, also the default, shows JoyRight with btnLeft; any other value shows JoyLeft with
    // btnRight. Each visible button therefore leads to the other layout.
    const int j = engine::prefs().getInt("JOY_LEFT", 0);
    isJoyRight = j != 0;
    show(JoyRight, j == 0);
    show(btnLeft, j == 0);
    show(JoyLeft, j != 0);
    show(btnRight, j != 0);
}

// Leaves the same objects visible as onStart does for a stored 0, so the layout survives a reload
// of the scene.
void OptionManager::clickActiveLeft() {
    TapSound::play();
    show(JoyLeft, false);
    show(JoyRight, true);
    storeSide(0);
    isJoyRight = false;
    show(btnLeft, true);
    show(btnRight, false);
}

// The mirror case, matching what onStart restores for a stored 1.
void OptionManager::clickActiveRight() {
    TapSound::play();
    show(JoyRight, false);
    show(JoyLeft, true);
    storeSide(1);
    isJoyRight = true;
    show(btnRight, true);
    show(btnLeft, false);
}

void OptionManager::clickOpJoy() {
    TapSound::play();
    show(GUI_OPJoy, true);
}

void OptionManager::clickBack() {
    progressionlinks::playSound(GameSound::Back);
    show(GUI_OPJoy, false);
}
