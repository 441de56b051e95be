/*
 * Exposes the floating-text pool's settings by field name and makes the pool reachable through a
 * process-wide slot, claimed on creation and released on destruction.
 */
#include "match/SkillTextManager.h"

#include "core/CoreState.h"
#include "engine/core/Limits.h"

engine::InstanceSlot<SkillTextManager> SkillTextManager::Instance;

namespace {
// Its row in the table of process-wide state (core/CoreState.h).
CoreState::StartValue resetInstance{"SkillTextManager::Instance", SkillTextManager::Instance};

const engine::ComponentType<SkillTextManager> registration("SkillTextManager", [](auto& t) {
    t.field("pref", &SkillTextManager::pref)
        .field("Gos", &SkillTextManager::Gos)
        .field("maxNum", &SkillTextManager::maxNum, engine::FieldRange{0, engine::kMaxPoolSize})
        .field("maxShown", &SkillTextManager::maxShown, engine::FieldRange{1, engine::kMaxPoolSize})
        .field("lineHeight", &SkillTextManager::lineHeight)
        .field("rise", &SkillTextManager::rise);
});
}  // namespace

void SkillTextManager::onCreate() { Instance.claimLast(this); }

// A later instance may hold the slot by now, since the last claim wins, so the release names the
// instance that is leaving.
void SkillTextManager::onDestroy() { Instance.release(this); }
