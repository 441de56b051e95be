#include "match/GUIManager.h"

#include "core/BadLogic.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "match/SlowMotionScript.h"

engine::InstanceSlot<GUIManager> GUIManager::Instance;

namespace {
const engine::ComponentType<GUIManager> registration("GUIManager", [](auto& t) {
    t.field("EndlessMode", &GUIManager::EndlessMode)
        .field("TwoPlayerSolo", &GUIManager::TwoPlayerSolo)
        .field("modeBoxer", &GUIManager::modeBoxer)
        .field("endMode", &GUIManager::endMode);
});
}  // namespace

void GUIManager::onCreate() { Instance.claimFirst(this); }

void GUIManager::onDestroy() { Instance.release(this); }

void GUIManager::OnLose() {}

void GUIManager::OnCompleted() {}

void GUIManager::offReady() {
    if (SlowMotionScript::Instance) engine::timing().setTimeScale(SlowMotionScript::Instance->timeScale);
    BadLogic::pause = false;
}
