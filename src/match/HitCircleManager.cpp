#include "match/HitCircleManager.h"

#include "engine/core/TypeRegistry.h"

engine::InstanceSlot<HitCircleManager> HitCircleManager::Instance;

namespace {
const engine::ComponentType<HitCircleManager> registration("HitCircleManager", [](auto& t) {
    t.field("ob", &HitCircleManager::ob);
});
}  // namespace

void HitCircleManager::onStart() { Instance.claimLast(this); }

void HitCircleManager::onDestroy() { Instance.release(this); }

void HitCircleManager::playHit(engine::Vec3 position) {
    if (ob) ob->_ChooseEffect(position);
}
