/*
 * Registers two hide operations under the names that callers use; hiding the parent does nothing
 * when the object has none.
 */
#include "progression/EventAnimBasic.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"

namespace {
const engine::ComponentType<EventAnimBasic> registration("EventAnimBasic", [](auto& t) {
    t.op("disableGo", &EventAnimBasic::disableGo).op("disableGoParent", &EventAnimBasic::disableGoParent);
});
}  // namespace

void EventAnimBasic::disableGo() { object().setActive(false); }

void EventAnimBasic::disableGoParent() {
    if (engine::SceneObject* parent = object().parent()) parent->setActive(false);
}
