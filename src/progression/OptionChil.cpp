/*
 * Keeps one stored switch, its on and off pictures and the scene's sound settings in step. A click
 * flips _status, updates the pictures, then stores the value and has it applied.
 */
#include "progression/OptionChil.h"

#include "engine/core/Engine.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/TypeRegistry.h"
#include "progression/MusicAndSoundMan.h"
#include "progression/TapSound.h"

namespace {
const engine::ComponentType<OptionChil> registration("OptionChil", [](auto& t) {
    t.field("key", &OptionChil::key)
        .field("bttn", &OptionChil::bttn)
        .field("go_On", &OptionChil::go_On)
        .field("go_Off", &OptionChil::go_Off)
        .op("OnClickButton", &OptionChil::OnClickButton);
});
}  // namespace

void OptionChil::onStart() {
    _status = engine::prefs().getInt(key, 0) == 1;
    changeStatus(_status);
    // The listener holds a handle rather than a bare pointer, so a click after this component is
    // gone does nothing.
    engine::Handle<OptionChil> self(this);
    for (auto& button : bttn)
        if (button)
            button->onClick.addListener([self] {
                if (self) self->OnClickButton();
            });
}

void OptionChil::OnClickButton() {
    TapSound::play();
    _status = !_status;
    changeStatus(_status);
    UpToPref();
}

void OptionChil::changeStatus(bool on) {
    if (go_On) go_On->setActive(on);
    if (go_Off) go_Off->setActive(!on);
}

void OptionChil::UpToPref() {
    // The value must be stored before changeInfo, which reads the switches back from the
    // preferences.
    engine::prefs().setInt(key, _status ? 1 : 0);
    engine::prefs().flush();
    if (MusicAndSoundMan::Instance) MusicAndSoundMan::Instance->changeInfo();
}
