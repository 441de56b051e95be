#include "core/CoreState.h"

#include "core/BadLogic.h"
#include "core/CoinManager.h"
#include "core/RAMMode.h"

void CoreState::reset() {
    BadLogic::reset();
    RAMMode::reset();
    CoinManager::reset();
}
