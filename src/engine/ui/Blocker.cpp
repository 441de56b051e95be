/*
 * Fills the whole canvas with the widget's draw colour, whatever its own rectangle.
 */
#include "engine/ui/Blocker.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

namespace {
const ComponentType<Blocker> registration("Blocker", [](auto& t) { t.template inherits<Widget>(); });
}  // namespace

void Blocker::draw(UiDrawList& list) const {
    Color c = drawColor();
    // A clear blocker adds nothing to the list.
    if (c.a <= 0.0f) return;
    list.rect(list.canvas().rect(), c);
}

}  // namespace engine
