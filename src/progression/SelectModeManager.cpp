#include "progression/SelectModeManager.h"

#include "core/CoreState.h"
#include "core/RAMMode.h"
#include "engine/core/TypeRegistry.h"

engine::InstanceSlot<SelectModeManager> SelectModeManager::Instance;

namespace {
// Its row in the table of process-wide state (core/CoreState.h).
CoreState::StartValue resetInstance{"SelectModeManager::Instance", SelectModeManager::Instance};

const engine::ComponentType<SelectModeManager> registration("SelectModeManager");
}  // namespace

void SelectModeManager::onCreate() { Instance.claimLast(this); }

void SelectModeManager::onDestroy() { Instance.release(this); }

MODEINFO SelectModeManager::GetInfoMode(const std::string& key) {
    for (const MODEINFO& info : RAMMode::MODEINFOS)
        if (info.keyMode == key) return info;
    return RAMMode::CURMODEINFO;
}
