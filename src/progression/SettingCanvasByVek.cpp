/*
 * Moves the joystick's rectangle each frame so that its pivot lies under the primary pointer;
 * without a pointer, a rectangle or a canvas nothing moves.
 */
#include "progression/SettingCanvasByVek.h"

#include "engine/ui/Canvas.h"
#include "engine/input/Input.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace {
const engine::ComponentType<SettingCanvasByVek> registration("SettingCanvasByVek", [](auto& t) {
    t.field("JoystickMain", &SettingCanvasByVek::JoystickMain)
        .field("joystick", &SettingCanvasByVek::joystick);
});
}  // namespace

void SettingCanvasByVek::onUpdate() {
    const std::optional<engine::Vec2> pointer = engine::Input::primaryPointerPosition();
    if (!pointer || !JoystickMain) return;
    const engine::Canvas* canvas = JoystickMain->canvas();
    if (!canvas) return;
    // The rectangle's pivot goes onto the pointer: its local position moves by the distance, in
    // canvas units, between the two.
    const engine::Vec2 target = canvas->screenToCanvas(*pointer);
    const engine::Rect r = JoystickMain->canvasRect();
    // The pivot is a fraction of the size: with x 100, width 200 and pivot 0.5 it lies at 200. A
    // pointer at 260 then adds 60 to the local x.
    const engine::Vec2 at{r.x + r.w * JoystickMain->pivot.x, r.y + r.h * JoystickMain->pivot.y};
    engine::Transform& transform = JoystickMain->object().transform();
    const engine::Vec3 p = transform.localPosition();
    transform.setLocalPosition(engine::Vec3{p.x + target.x - at.x, p.y + target.y - at.y, p.z});
}
