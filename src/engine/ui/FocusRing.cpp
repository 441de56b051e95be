#include "engine/ui/FocusRing.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiFocus.h"

namespace engine {

namespace {
const ComponentType<FocusRing> registration("FocusRing", [](auto& t) {
    t.template inherits<Widget>()
        .field("thickness", &FocusRing::thickness)
        .field("margin", &FocusRing::margin);
});
}  // namespace

void FocusRing::draw(UiDrawList& list) const {
    const Widget* focus = UiFocus::current();
    const Canvas* from = focus ? focus->canvas() : nullptr;
    if (!from) return;
    const Color c = drawColor();
    if (c.a <= 0.0f) return;
    // The button's rectangle on its own canvas, through the screen into this canvas's units.
    const Rect r = focus->focusRect();
    const Vec2 lowerLeft = list.canvas().screenToCanvas(from->canvasToScreen({r.x, r.y}));
    const Vec2 upperRight = list.canvas().screenToCanvas(from->canvasToScreen({r.x + r.w, r.y + r.h}));
    const float x0 = lowerLeft.x - margin, y0 = lowerLeft.y - margin;
    const float x1 = upperRight.x + margin, y1 = upperRight.y + margin;
    const float t = thickness;
    list.rect({x0 - t, y1, x1 - x0 + 2 * t, t}, c);      // top
    list.rect({x0 - t, y0 - t, x1 - x0 + 2 * t, t}, c);  // bottom
    list.rect({x0 - t, y0, t, y1 - y0}, c);              // left
    list.rect({x1, y0, t, y1 - y0}, c);                  // right
}

}  // namespace engine
