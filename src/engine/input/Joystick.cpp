/*
 * Turns the pointer events a widget receives into a two-axis stick value. The widget callbacks
 * convert canvas positions to area-relative ones and pass them to pointerDown, pointerDrag and
 * pointerUp, which share pointer_ as the lock: until its holder lets go, other pointers change
 * nothing. A press or drag ends in moveKnob, which sets both the value and the knob; a release
 * clears them. Separately, the late update fades the widgets according to the last kind of input.
 */
#include "engine/input/Joystick.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"

#include <algorithm>

namespace engine {

namespace {
ActiveSet<Joystick> activeJoysticks;

const ComponentType<Joystick> registration("Joystick", [](auto& t) {
    t.template inherits<Widget>()
        .field("horizontalAxis", &Joystick::horizontalAxis)
        .field("verticalAxis", &Joystick::verticalAxis)
        .field("range", &Joystick::range)
        .field("deadZone", &Joystick::deadZone)
        .field("floating", &Joystick::floating)
        .field("knob", &Joystick::knob)
        .field("base", &Joystick::base)
        .field("alwaysShown", &Joystick::alwaysShown)
        .field("fadeSeconds", &Joystick::fadeSeconds);
});
}  // namespace

// Erased here as well as in onDisable, so the set keeps no pointer to a destroyed joystick.
Joystick::~Joystick() { activeJoysticks.erase(activeSlot_); }

const ActiveSet<Joystick>& Joystick::active() { return activeJoysticks; }

void Joystick::onEnable() {
    Widget::onEnable();
    activeJoysticks.insert(this, activeSlot_);
    const InputKind kind = Input::lastInputKind();
    // Jumps straight to the end state, so a joystick enabled during keyboard or pad play does not
    // flash up and fade.
    visibility_ = alwaysShown || kind == InputKind::None || kind == InputKind::Pointer ? 1.0f : 0.0f;
    applyVisibility();
}

void Joystick::onLateUpdate() {
    const InputKind kind = Input::lastInputKind();
    const bool wanted = alwaysShown || held() || kind == InputKind::None || kind == InputKind::Pointer;
    // With fadeSeconds 0.25 and a frame of 0.05 s the step is 0.2, so a full fade takes five
    // frames; zero or less completes it in one without dividing by zero.
    const float step = fadeSeconds > 0.0f ? Engine::current().time().unscaledDeltaTime() / fadeSeconds : 1.0f;
    const float before = visibility_;
    visibility_ = wanted ? std::min(1.0f, visibility_ + step) : std::max(0.0f, visibility_ - step);
    if (visibility_ != before) applyVisibility();
}

// The area's own widgets and those of the base and knob take the visibility as their alpha.
void Joystick::applyVisibility() {
    const Color tint{1.0f, 1.0f, 1.0f, visibility_};
    auto fade = [&](SceneObject* o) {
        if (!o) return;
        for (const auto& c : o->components())
            if (auto* w = dynamic_cast<Widget*>(c.get())) w->setTint(tint);
    };
    fade(&object());
    fade(base.get());
    fade(knob.get());
}

void Joystick::onDisable() {
    Widget::onDisable();
    activeJoysticks.erase(activeSlot_);
    // Without this release the value would stay tilted and the old pointer would block new presses
    // after re-enabling.
    if (pointer_ >= 0) pointerUp(pointer_);
}

Vec2 Joystick::localPoint(const PointerEvent& e) const { return e.canvasPosition - canvasRect().center(); }

void Joystick::onPointerDown(const PointerEvent& e) { pointerDown(e.pointerId, localPoint(e)); }
void Joystick::onPointerDrag(const PointerEvent& e) { pointerDrag(e.pointerId, localPoint(e)); }
void Joystick::onPointerUp(const PointerEvent& e, bool /*inside*/) { pointerUp(e.pointerId); }
void Joystick::onPointerCancel(int pointerId) { pointerUp(pointerId); }

void Joystick::pointerDown(int pointerId, Vec2 position) {
    if (pointer_ >= 0 || pointerId < 0) return;
    pointer_ = pointerId;
    if (floating) {
        // Must be saved before showBase, which moves the base and takes its z from baseHome_.
        if (SceneObject* b = base.get()) baseHome_ = b->transform().localPosition();
        centre_ = position;
        showBase(centre_);
    } else {
        centre_ = {};
    }
    moveKnob(position);
}

void Joystick::pointerDrag(int pointerId, Vec2 position) {
    if (pointerId != pointer_ || pointer_ < 0) return;
    moveKnob(position);
}

void Joystick::pointerUp(int pointerId) {
    if (pointerId != pointer_ || pointer_ < 0) return;
    pointer_ = -1;
    value_ = {};
    if (floating)
        if (SceneObject* b = base.get()) b->transform().setLocalPosition(baseHome_);
    centre_ = {};
    if (SceneObject* k = knob.get())
        k->transform().setLocalPosition(Vec3{0, 0, k->transform().localPosition().z});
}

void Joystick::moveKnob(Vec2 position) {
    float r = range > 1e-3f ? range : 1e-3f;
    Vec2 offset = position - centre_;
    float length = offset.length();
    // With range 100 and centre 0, a pointer at (150, 200) is 250 away, so the offset shrinks to
    // (60, 80) and the value is (0.6, 0.8).
    if (length > r) offset = offset * (r / length);
    Vec2 v = offset / r;
    // Values past the dead zone are not rescaled: at 0.05, a tilt of 0.04 reads 0 and 0.06 stays
    // 0.06. The knob still follows inside it.
    value_ = v.length() < deadZone ? Vec2{} : v;
    if (SceneObject* k = knob.get()) {
        // The knob sits under the base (or the area), so its local position is the offset.
        Vec2 local = floating && base.get() ? offset : centre_ + offset;
        k->transform().setLocalPosition(Vec3{local, k->transform().localPosition().z});
    }
}

void Joystick::showBase(Vec2 centre) {
    if (SceneObject* b = base.get()) b->transform().setLocalPosition(Vec3{centre, baseHome_.z});
}

}  // namespace engine
