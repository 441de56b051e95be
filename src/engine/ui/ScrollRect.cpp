/*
 * Drags a content object by adding each pointer movement to its local position. A press claims the
 * list for one pointer, the drags that follow move the content by the difference from the last
 * position, and release, cancel or disabling gives the pointer up and closes the drag. onBeginDrag
 * waits for the first drag event, so a plain press fires neither signal.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

namespace {
const ComponentType<ScrollRect> registration("ScrollRect", [](auto& t) {
    t.template inherits<Widget>()
        .field("content", &ScrollRect::content)
        .field("horizontal", &ScrollRect::horizontal)
        .field("vertical", &ScrollRect::vertical)
        .field("onBeginDrag", &ScrollRect::onBeginDrag)
        .field("onEndDrag", &ScrollRect::onEndDrag);
});
}  // namespace

void ScrollRect::onPointerDown(const PointerEvent& e) {
    if (pointer_ >= 0) return;  // one pointer moves the list at a time
    pointer_ = e.pointerId;
    last_ = e.canvasPosition;
}

void ScrollRect::onPointerDrag(const PointerEvent& e) {
    if (e.pointerId != pointer_) return;
    const Vec2 delta = e.canvasPosition - last_;
    last_ = e.canvasPosition;
    if (!dragging_) {
        dragging_ = true;
        onBeginDrag.invoke();
    }
    SceneObject* moved = content.get();
    if (!moved) return;
    Transform& t = moved->transform();
    Vec3 p = t.localPosition();
    if (horizontal) p.x += delta.x;
    if (vertical) p.y += delta.y;
    t.setLocalPosition(p);
}

void ScrollRect::onPointerUp(const PointerEvent& e, bool) {
    if (e.pointerId != pointer_) return;
    pointer_ = -1;
    endDrag();
}

void ScrollRect::onPointerCancel(int pointerId) {
    if (pointerId != pointer_) return;
    pointer_ = -1;
    endDrag();
}

void ScrollRect::onDisable() {
    Widget::onDisable();
    pointer_ = -1;
    endDrag();
}

void ScrollRect::endDrag() {
    // Each begin signal gets one end signal: a tap, or a disable after a release, finds dragging_
    // false and stops here.
    if (!dragging_) return;
    dragging_ = false;
    onEndDrag.invoke();
}

}  // namespace engine
