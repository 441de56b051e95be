#include "match/HitBMan.h"

#include "engine/core/TypeRegistry.h"

engine::InstanceSlot<HitBMan> HitBMan::Instance;

namespace {
const engine::ComponentType<HitBMan> registration("HitBMan", [](auto& t) { t.field("ob", &HitBMan::ob); });
}  // namespace

void HitBMan::onCreate() { Instance.claimLast(this); }

void HitBMan::onDestroy() { Instance.release(this); }

void HitBMan::play(engine::Vec3 position) {
    if (ob) ob->_ChooseEffect(position);
}
