/*
 * Shows a pooled effect at a given position by handing it to `ob`, and does nothing when no pool
 * is set. The object holds the shared Instance slot from creation until it is destroyed.
 */
#include "match/HitBMan.h"

#include "core/CoreState.h"
#include "engine/core/TypeRegistry.h"

engine::InstanceSlot<HitBMan> HitBMan::Instance;

namespace {
// Its row in the table of process-wide state (core/CoreState.h).
CoreState::StartValue resetInstance{"HitBMan::Instance", HitBMan::Instance};

const engine::ComponentType<HitBMan> registration("HitBMan", [](auto& t) { t.field("ob", &HitBMan::ob); });
}  // namespace

void HitBMan::onCreate() { Instance.claimLast(this); }

void HitBMan::onDestroy() { Instance.release(this); }

void HitBMan::play(engine::Vec3 position) {
    if (ob) ob->_ChooseEffect(position);
}
