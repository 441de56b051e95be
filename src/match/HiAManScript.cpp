/*
 * Gives other code one shared place to start an effect at a position: the object created last
 * holds Instance, and play passes the position on to ob, doing nothing when ob is unassigned.
 */
#include "match/HiAManScript.h"

#include "core/CoreState.h"
#include "engine/core/TypeRegistry.h"

engine::InstanceSlot<HiAManScript> HiAManScript::Instance;

namespace {
// Its row in the table of process-wide state (core/CoreState.h).
CoreState::StartValue resetInstance{"HiAManScript::Instance", HiAManScript::Instance};

const engine::ComponentType<HiAManScript> registration("HiAManScript",
                                                       [](auto& t) { t.field("ob", &HiAManScript::ob); });
}  // namespace

void HiAManScript::onCreate() { Instance.claimLast(this); }

void HiAManScript::onDestroy() { Instance.release(this); }

void HiAManScript::play(engine::Vec3 position) {
    if (ob) ob->_ChooseEffect(position);
}
