/*
 * Passes a position to the pool `ob`, which shows the effect there. The object takes the shared
 * Instance slot on creation, so it can be found before any onStart has run, and gives it up on
 * destruction.
 */
#include "match/HitCircleBMan.h"

#include "core/CoreState.h"
#include "engine/core/TypeRegistry.h"

engine::InstanceSlot<HitCircleBMan> HitCircleBMan::Instance;

namespace {
// Its row in the table of process-wide state (core/CoreState.h).
CoreState::StartValue resetInstance{"HitCircleBMan::Instance", HitCircleBMan::Instance};

const engine::ComponentType<HitCircleBMan> registration("HitCircleBMan",
                                                        [](auto& t) { t.field("ob", &HitCircleBMan::ob); });
}  // namespace

void HitCircleBMan::onCreate() { Instance.claimLast(this); }

void HitCircleBMan::onDestroy() { Instance.release(this); }

void HitCircleBMan::play(engine::Vec3 position) {
    if (ob) ob->_ChooseEffect(position);
}
