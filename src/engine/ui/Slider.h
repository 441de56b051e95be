#pragma once
// A horizontal slider: a track, a fill up to the value and a knob, over its rectangle. Pressing or
// dragging on it (while `interactable`) moves the value to the pointer; every change of the value,
// from a pointer or from setValue, calls `onValueChanged` with the new value.

#include "engine/core/Signal.h"
#include "engine/ui/Widget.h"

namespace engine {

class Slider : public Widget {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;  // round the value to whole numbers
    bool interactable = true;
    Signal onValueChanged;  // called with the new value
    Color trackColor{0.25f, 0.25f, 0.28f, 1.0f};
    Color fillColor{0.95f, 0.75f, 0.2f, 1.0f};
    Color knobColor{1.0f, 1.0f, 1.0f, 1.0f};

    float value() const { return value_; }
    /// Clamps (and rounds) the value; calls onValueChanged when it changed.
    void setValue(float v);
    /// The same without calling the listeners (scene files set the value this way).
    void setValueWithoutNotify(float v);
    /// The value as a fraction 0..1 of the range.
    float normalizedValue() const;

    /// True while a pointer holds it.
    bool pressed() const { return pressedBy_ >= 0; }

    bool handlesPointer() const override { return true; }
    void onPointerDown(const PointerEvent& e) override;
    void onPointerDrag(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e, bool inside) override;
    void onPointerCancel(int pointerId) override;

    void draw(UiDrawList& list) const override;
    /// The track and the knob, which reaches half its size past either end.
    Rect focusRect() const override;

private:
    float valueFromPointer(const PointerEvent& e) const;
    float fix(float v) const;
    float value_ = 0.0f;
    int pressedBy_ = -1;  // the pointer holding it, or -1
};

}  // namespace engine
