#pragma once
// An on-screen joystick: a drag area with a knob. A pointer (mouse or touch) pressed inside the area
// is captured by this joystick until it is released, so several joysticks work at once (two players
// on one device). The knob's offset from the base centre, divided by `range` and kept inside the
// unit circle, is the joystick's value; it feeds the axes named `horizontalAxis` and
// `verticalAxis` (Input.h), where the strongest source wins. With `floating` set, the base jumps to
// where the pointer went down and returns home on release.
//
// The joystick is a widget on the drag area's object (its rectangle is the area; it draws nothing
// itself: the base and knob are images). Positions are in canvas units relative to the area's
// centre (x right, y up): the knob and the base should be anchored at the centre of their parent.
// Pointer presses arrive through the widget tap path (Widget.h); code and tests may also call
// pointerDown / pointerDrag / pointerUp directly.
//
// It shows only for those who steer with it: after the player's last input was a key or a pad
// (Input::lastKind) its area, base and knob fade out within `fadeSeconds` of real time, and they
// fade back in when a finger or the mouse presses (a press on the faded area still takes hold).
// `alwaysShown` keeps them up.

#include "engine/core/ActiveSet.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/Widget.h"

#include <string>

namespace engine {

class SceneObject;

class Joystick : public Widget {
public:
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    float range = 100.0f;      // canvas units of knob travel for full tilt
    float deadZone = 0.05f;    // values below this magnitude read 0
    bool floating = false;     // the base follows the pointer's press point
    Handle<SceneObject> knob;  // moved to show the offset (optional)
    Handle<SceneObject> base;  // moved to the press point when floating (optional)
    bool alwaysShown = false;  // never fades for keys and pads
    float fadeSeconds = 0.25f;  // real seconds to fade in or out

    ~Joystick() override;

    /// The current value, each component in [-1, 1], magnitude at most 1.
    Vec2 value() const { return value_; }
    bool held() const { return pointer_ >= 0; }
    int pointerId() const { return pointer_; }

    /// A pointer pressed inside the area, at `position` relative to the area's centre. Ignored while
    /// another pointer holds the joystick.
    void pointerDown(int pointerId, Vec2 position);
    void pointerDrag(int pointerId, Vec2 position);
    /// Releases the joystick when `pointerId` holds it: the value returns to 0.
    void pointerUp(int pointerId);

    bool handlesPointer() const override { return true; }
    void onPointerDown(const PointerEvent& e) override;
    void onPointerDrag(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e, bool inside) override;
    void onPointerCancel(int pointerId) override;

    void onEnable() override;
    void onDisable() override;
    void onLateUpdate() override;

    /// How far the joystick shows, 0 (faded out) to 1.
    float visibility() const { return visibility_; }

    /// The enabled joysticks of shown objects (for the input module).
    static const ActiveSet<Joystick>& active();

private:
    Vec2 localPoint(const PointerEvent& e) const;
    void moveKnob(Vec2 position);
    void showBase(Vec2 centre);

    void applyVisibility();

    Vec2 value_{};
    float visibility_ = 1.0f;
    Vec2 centre_{};     // base centre of the current press
    Vec3 baseHome_{};   // the base's local position before a floating press
    int pointer_ = -1;  // the pointer holding it, -1: none
    int activeSlot_ = -1;
};

}  // namespace engine
