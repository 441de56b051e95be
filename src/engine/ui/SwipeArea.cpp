/*
 * Follows one pointer from press to release and judges the whole movement only at release, from
 * the start and end points; a cancelled press is dropped without a judgement.
 */
#include "engine/ui/SwipeArea.h"

#include "engine/core/TypeRegistry.h"

#include <cmath>

namespace engine {

namespace {
const ComponentType<SwipeArea> registration("SwipeArea", [](auto& t) {
    t.template inherits<Widget>()
        .field("minDistance", &SwipeArea::minDistance)
        .field("onSwipe", &SwipeArea::onSwipe);
});
}  // namespace

void SwipeArea::onPointerDown(const PointerEvent& e) {
    if (pointer_ >= 0) return;
    pointer_ = e.pointerId;
    start_ = last_ = e.canvasPosition;
}

void SwipeArea::onPointerDrag(const PointerEvent& e) {
    if (e.pointerId == pointer_) last_ = e.canvasPosition;
}

void SwipeArea::onPointerUp(const PointerEvent& e, bool /*inside*/) {
    if (e.pointerId != pointer_) return;
    pointer_ = -1;
    last_ = e.canvasPosition;
    const float dx = last_.x - start_.x, dy = last_.y - start_.y;
    // With minDistance 120, a release 130 right and 90 up is a swipe; 130 by 130 is not, as equal
    // travel counts as upright.
    if (std::fabs(dx) < minDistance || std::fabs(dx) <= std::fabs(dy)) return;
    // Set before the signal so that a listener can read lastDirection().
    lastDirection_ = dx > 0.0f ? 1 : -1;
    onSwipe.invoke();
}

void SwipeArea::onPointerCancel(int pointerId) {
    if (pointerId == pointer_) pointer_ = -1;
}

}  // namespace engine
