#include "progression/MissionManager.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

engine::InstanceSlot<MissionManager> MissionManager::Instance;

namespace {
const engine::ComponentType<MissionManager> registration("MissionManager");
}  // namespace

void MissionManager::onCreate() { Instance.claimLast(this); }

void MissionManager::onDestroy() { Instance.release(this); }

void MissionManager::_setAllMisssion(bool won, const std::string& mode, const std::string& level) {
    engine::log::info("missions of {} {}: {} (missions are not built yet)", mode, level,
                      won ? "won" : "lost");
}
