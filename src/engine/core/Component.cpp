/*
 * Links a component to its object, world and scheduler: enabling is reported to the world, and a
 * behaviour's actions run in the world's scheduler with the behaviour as owner, which is how
 * stopAllActions finds them.
 */
#include "engine/core/Component.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Scheduler.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace engine {

Transform& Component::transform() const { return object_->transform(); }

const char* Component::typeName() const {
    // typeid on the dereferenced object gives the derived type, not Component.
    const ComponentTypeInfo* info = TypeRegistry::find(typeid(*this));
    return info ? info->name.c_str() : "";
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (object_) object_->world().enabledChanged(*this);
}

// A component without an object counts as inactive.
bool Component::isActiveAndEnabled() const { return enabled_ && object_ && object_->activeInHierarchy(); }

ActionId Behaviour::startAction(Task task) {
    if (!object().activeInHierarchy() || object().isDestroying()) return {};
    return object().world().scheduler().start(this, std::move(task));
}

void Behaviour::stopAction(ActionId id) { object().world().scheduler().stop(id); }

void Behaviour::stopAllActions() { object().world().scheduler().stopAllOwnedBy(this); }

bool Behaviour::isActionRunning(ActionId id) const { return object().world().scheduler().isRunning(id); }

}  // namespace engine
