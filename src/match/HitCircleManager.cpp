/*
 * Passes a position to the pool `ob`, which shows the effect there; without a pool the call does
 * nothing. The shared Instance slot is claimed in onStart, not at creation, so code running
 * earlier must expect it unclaimed.
 */
#include "match/HitCircleManager.h"

#include "core/CoreState.h"
#include "engine/core/TypeRegistry.h"

engine::InstanceSlot<HitCircleManager> HitCircleManager::Instance;

namespace {
// Its row in the table of process-wide state (core/CoreState.h).
CoreState::StartValue resetInstance{"HitCircleManager::Instance", HitCircleManager::Instance};

const engine::ComponentType<HitCircleManager> registration("HitCircleManager", [](auto& t) {
    t.field("ob", &HitCircleManager::ob);
});
}  // namespace

void HitCircleManager::onStart() { Instance.claimLast(this); }

void HitCircleManager::onDestroy() { Instance.release(this); }

void HitCircleManager::playHit(engine::Vec3 position) {
    if (ob) ob->_ChooseEffect(position);
}
