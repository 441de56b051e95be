#include "progression/SettingCanvasByVek.h"

#include "engine/TypeRegistry.h"

namespace {
const engine::ComponentType<SettingCanvasByVek> registration("SettingCanvasByVek", [](auto& t) {
    t.field("JoystickMain", &SettingCanvasByVek::JoystickMain)
        .field("joystick", &SettingCanvasByVek::joystick);
});
}  // namespace

void SettingCanvasByVek::onUpdate() {
    // The engine has no query for "the primary pointer is held here"; its joystick does the same
    // following itself when floating: the base jumps to the press point and the knob follows.
    if (joystick && !joystick->floating) joystick->floating = true;
}
