#include "app/StoredState.h"

#include "core/BadLogic.h"
#include "core/CoinManager.h"
#include "engine/core/Engine.h"
#include "engine/core/PreferenceStore.h"
#include "progression/LifeControl.h"

void StoredState::load() {
    CoinManager::GetCoin();
    CoinManager::GetToltalStar();
    LifeControl::loadFromStore();
    // The menus copy these again before every level; a run without them starts with the stored ones.
    BadLogic::speedVelocity = engine::prefs().getFloat("GAMESPEED", 0.0f);
    BadLogic::isVibration = engine::prefs().getInt("VIBRATION", 0) == 1;
}
