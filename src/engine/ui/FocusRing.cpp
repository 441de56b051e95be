#include "engine/ui/FocusRing.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiFocus.h"
#include "engine/ui/UiSkin.h"
#include "engine/core/Engine.h"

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
    // The rectangle of the button or slider on its own canvas, through the screen into this canvas's units.
    const Rect r = focus->focusRect();
    const Vec2 lowerLeft = list.canvas().screenToCanvas(from->canvasToScreen({r.x, r.y}));
    const Vec2 upperRight = list.canvas().screenToCanvas(from->canvasToScreen({r.x + r.w, r.y + r.h}));
    // The skin's ring, in this widget's colour and sizes, breathing in real time.
    UiSkin skin = UiSkin::current();
    skin.focus = c;
    skin.focusThickness = thickness;
    skin.focusGap = margin;
    const double seconds = Engine::exists() ? Engine::current().time().realTime() : 0.0;
    skin.drawFocusRing(list, {lowerLeft.x, lowerLeft.y, upperRight.x - lowerLeft.x, upperRight.y - lowerLeft.y},
                       seconds);
}

}  // namespace engine
