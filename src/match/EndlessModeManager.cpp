#include "match/EndlessModeManager.h"

#include "engine/TypeRegistry.h"

engine::InstanceSlot<EndlessModeManager> EndlessModeManager::Instance_;

namespace {
const engine::ComponentType<EndlessModeManager> registration("EndlessModeManager", [](auto& t) {
    t.field("count", &EndlessModeManager::count);
});
}  // namespace

void EndlessModeManager::onStart() {
    count = 0;
    Instance_.claimFirst(this);
}

void EndlessModeManager::onDestroy() { Instance_.release(this); }

void EndlessModeManager::_GetEnemy(engine::Vec3) {}
