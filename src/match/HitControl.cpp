#include "match/HitControl.h"

#include "engine/SceneObject.h"
#include "engine/TypeRegistry.h"

namespace {
const engine::ComponentType<HitControl> registration("HitControl");
}  // namespace

void HitControl::onEnable() {}

void HitControl::onUpdate() {}

void HitControl::onDisable() {}
