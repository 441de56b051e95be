/*
 * Keeps a number inside a range and converts it to and from a position along the widget's width.
 * Pointer presses and drags become a value through valueFromPointer and go to setValue, which
 * passes it through fix and tells the listeners only if the stored value differs. Drawing goes the
 * other way, from the stored value to a fraction of the track.
 */
#include "engine/ui/Slider.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/UiDrawList.h"

#include <cmath>

namespace engine {

namespace {
const ComponentType<Slider> registration("Slider", [](auto& t) {
    t.template inherits<Widget>()
        .field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("wholeNumbers", &Slider::wholeNumbers)
        .field("interactable", &Slider::interactable)
        .field("onValueChanged", &Slider::onValueChanged)
        .field("trackColor", &Slider::trackColor)
        .field("fillColor", &Slider::fillColor)
        .field("knobColor", &Slider::knobColor)
        .property("value", &Slider::setValueWithoutNotify)
        .op("SetValue", &Slider::setValue);
});
}  // namespace

float Slider::fix(float v) const {
    // The ends may be given in either order: with minValue 10 and maxValue 0 the limits are still
    // 0 and 10, while the left end of the track stands for 10.
    float lo = minValue < maxValue ? minValue : maxValue;
    float hi = minValue < maxValue ? maxValue : minValue;
    // Comparisons with NaN are false, so clamping could let it through; it becomes the lower limit
    // instead.
    if (std::isnan(v)) v = lo;
    v = clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

void Slider::setValueWithoutNotify(float v) { value_ = fix(v); }

void Slider::setValue(float v) {
    float fixed = fix(v);
    if (fixed == value_) return;
    // Stored before the call, so a listener that reads value() sees the new one.
    value_ = fixed;
    onValueChanged.invoke(value_);
}

float Slider::normalizedValue() const {
    float range = maxValue - minValue;
    if (std::fabs(range) < 1e-9f) return 0.0f;
    return clamp01((value_ - minValue) / range);
}

float Slider::valueFromPointer(const PointerEvent& e) const {
    Rect r = canvasRect();
    float t = r.w > 0.0f ? clamp01((e.canvasPosition.x - r.x) / r.w) : 0.0f;
    return lerp(minValue, maxValue, t);
}

void Slider::onPointerDown(const PointerEvent& e) {
    pressedBy_ = e.pointerId;
    if (interactable) setValue(valueFromPointer(e));
}

void Slider::onPointerUp(const PointerEvent& e, bool) {
    if (e.pointerId == pressedBy_) pressedBy_ = -1;
}

void Slider::onPointerCancel(int pointerId) {
    if (pointerId == pressedBy_) pressedBy_ = -1;
}

void Slider::onPointerDrag(const PointerEvent& e) {
    if (interactable) setValue(valueFromPointer(e));
}

Rect Slider::focusRect() const {
    const Rect r = canvasRect();
    // For a 200 by 40 slider this is 240 wide and starts 20 to the left, since the knob's radius
    // is half the height.
    return {r.x - r.h * 0.5f, r.y, r.w + r.h, r.h};
}

void Slider::draw(UiDrawList& list) const {
    Rect r = canvasRect();
    Color tint = drawColor();
    auto tinted = [&](Color c) { return Color{c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a}; };
    float trackH = r.h * 0.35f;
    Rect track{r.x, r.y + (r.h - trackH) * 0.5f, r.w, trackH};
    list.rect(track, tinted(trackColor), trackH * 0.5f);
    float t = normalizedValue();
    if (t > 0.0f) list.rect({track.x, track.y, track.w * t, track.h}, tinted(fillColor), trackH * 0.5f);
    list.circle({r.x + r.w * t, r.y + r.h * 0.5f}, r.h * 0.5f, tinted(knobColor));
}

}  // namespace engine
