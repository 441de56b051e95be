#pragma once
// A list that the pointer drags: a press on it, or a press on a button inside it that is dragged
// away, moves `content` with the pointer along the allowed axes. `onBeginDrag` and `onEndDrag`
// tell the behaviours that snap the list to a rest position (they snap only while it is not
// dragged). It draws nothing: give the object an Image or Panel for a look.
//
//   {"type": "ScrollRect", "content": "Canvas/List/Content", "horizontal": true,
//    "onBeginDrag": [{"target": "Canvas/List", "component": "ScrollRectSnap_CS", "op": "StartDrag"}],
//    "onEndDrag": [{"target": "Canvas/List", "component": "ScrollRectSnap_CS", "op": "EndDrag"}]}

#include "engine/core/Handle.h"
#include "engine/core/Signal.h"
#include "engine/ui/Widget.h"

namespace engine {

class ScrollRect : public Widget {
public:
    Handle<SceneObject> content;  // the object moved (its local position, canvas units)
    bool horizontal = true;
    bool vertical = false;
    Signal onBeginDrag;
    Signal onEndDrag;

    bool dragging() const { return dragging_; }

    bool handlesPointer() const override { return true; }
    bool takesDragsFromChildren() const override { return true; }
    void onPointerDown(const PointerEvent& e) override;
    void onPointerDrag(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e, bool inside) override;
    void onPointerCancel(int pointerId) override;
    void onDisable() override;

private:
    void endDrag();
    int pointer_ = -1;  // the pointer holding the list, or -1
    Vec2 last_;         // its last position, canvas units
    bool dragging_ = false;
};

}  // namespace engine
