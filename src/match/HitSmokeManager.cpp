/*
 * Shows smoke and plays a hit sound, but skips positions too close to the last one shown.
 */
#include "match/HitSmokeManager.h"

#include "core/CoreState.h"
#include "core/ProgressionPorts.h"
#include "engine/core/TypeRegistry.h"

#include <cmath>

engine::InstanceSlot<HitSmokeManager> HitSmokeManager::Instance;

namespace {
// Its row in the table of process-wide state (core/CoreState.h).
CoreState::StartValue resetInstance{"HitSmokeManager::Instance", HitSmokeManager::Instance};

const engine::ComponentType<HitSmokeManager> registration("HitSmokeManager", [](auto& t) {
    t.field("ob", &HitSmokeManager::ob).field("posLate", &HitSmokeManager::posLate);
});
}  // namespace

void HitSmokeManager::onStart() { Instance.claimLast(this); }

void HitSmokeManager::onDestroy() { Instance.release(this); }

void HitSmokeManager::playEffect(engine::Vec3 position) {
    const float dx = position.x - posLate.x, dy = position.y - posLate.y, dz = position.z - posLate.z;
    // A skipped call leaves posLate alone, so small moves add up: after smoke at x = 0, a hit at
    // 0.6 is skipped and one at 1.2 shows. The far-off start value lets a first hit near the
    // origin through.
    if (std::sqrt(dx * dx + dy * dy + dz * dz) <= 1.0f) return;
    if (ob) ob->_ChooseEffect(position);
    progressionlinks::playHit();
    posLate = position;
}
