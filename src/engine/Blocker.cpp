/*
 * Fills the whole canvas with the widget's current draw colour and registers the component; a
 * fully transparent colour adds nothing to the list.
 */
#include "engine/Blocker.h"

#include "engine/Canvas.h"
#include "engine/Renderer.h"
#include "engine/TypeRegistry.h"

namespace engine {

namespace {
const ComponentType<Blocker> registration("Blocker", [](auto& t) { t.template inherits<Widget>(); });
}  // namespace

void Blocker::draw(UiDrawList& list) const {
    Color c = drawColor();
    if (c.a <= 0.0f) return;
    list.rect(list.canvas().rect(), c);
}

}  // namespace engine
