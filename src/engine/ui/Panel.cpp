/*
 * Draws a flat rectangle, or the skin's card when the corners are rounded.
 */
#include "engine/ui/Panel.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiSkin.h"

namespace engine {

namespace {
const ComponentType<Panel> registration("Panel", [](auto& t) {
    t.template inherits<Widget>().field("cornerRadius", &Panel::cornerRadius);
});
}  // namespace

void Panel::draw(UiDrawList& list) const {
    Color c = drawColor();
    // An invisible panel draws nothing but can still take taps, since hit-testing does not look at
    // colour.
    if (c.a <= 0.0f) return;
    if (cornerRadius > 0.0f)
        UiSkin::current().drawCard(list, canvasRect(), c, cornerRadius);
    else
        list.rect(canvasRect(), c);
}

}  // namespace engine
