#include "match/SkillTextManager.h"

engine::InstanceSlot<SkillTextManager> SkillTextManager::Instance;

namespace {
const engine::ComponentType<SkillTextManager> registration("SkillTextManager", [](auto& t) {
    t.field("pref", &SkillTextManager::pref)
        .field("Gos", &SkillTextManager::Gos)
        .field("maxNum", &SkillTextManager::maxNum);
});
}  // namespace

void SkillTextManager::onCreate() { Instance.claimLast(this); }

void SkillTextManager::onDestroy() { Instance.release(this); }
