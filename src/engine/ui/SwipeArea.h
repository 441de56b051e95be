#pragma once
// A swipe area: a widget that reads a press dragged sideways and released as a swipe. It draws
// nothing (put it beside a Panel or Image for a look); presses that land on buttons above it go to
// the buttons. A press released after travelling at least `minDistance` canvas units, more
// sideways than up or down, calls `onSwipe` (bind the page flip there); shorter or mostly upright
// drags do nothing. `lastDirection()` tells which way the last swipe went (-1 left, 1 right).

#include "engine/core/Signal.h"
#include "engine/ui/Widget.h"

namespace engine {

class SwipeArea : public Widget {
public:
    float minDistance = 120.0f;  // canvas units of sideways travel that make a swipe
    Signal onSwipe;

    int lastDirection() const { return lastDirection_; }

    bool handlesPointer() const override { return true; }
    void onPointerDown(const PointerEvent& e) override;
    void onPointerDrag(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e, bool inside) override;
    void onPointerCancel(int pointerId) override;

private:
    int pointer_ = -1;  // the pointer pressing, or -1
    Vec2 start_;        // where it went down (canvas units)
    Vec2 last_;         // where it is now
    int lastDirection_ = 0;
};

}  // namespace engine
