#include "progression/MissionManager.h"

#include "core/CoreState.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

engine::InstanceSlot<MissionManager> MissionManager::Instance;

namespace {
// Its row in the table of process-wide state (core/CoreState.h).
CoreState::StartValue resetInstance{"MissionManager::Instance", MissionManager::Instance};

const engine::ComponentType<MissionManager> registration("MissionManager");
}  // namespace

void MissionManager::onCreate() { Instance.claimLast(this); }

void MissionManager::onDestroy() { Instance.release(this); }

void MissionManager::_setAllMisssion(bool won, const std::string& mode, const std::string& level) {
    engine::log::info("missions of {} {}: {} (missions are not built yet)", mode, level,
                      won ? "won" : "lost");
}
