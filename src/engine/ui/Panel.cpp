#include "engine/ui/Panel.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

namespace {
const ComponentType<Panel> registration("Panel", [](auto& t) {
    t.template inherits<Widget>().field("cornerRadius", &Panel::cornerRadius);
});
}  // namespace

void Panel::draw(UiDrawList& list) const {
    Color c = drawColor();
    if (c.a <= 0.0f) return;
    list.rect(canvasRect(), c, cornerRadius);
}

}  // namespace engine
