/*
 * Keeps the coin balance and the star total as plain integers in memory, and copies them from or
 * to the preference store only when asked. A change is not stored until the matching Up function
 * runs, and a Get call overwrites whatever has not been stored.
 */
#include "core/CoinManager.h"

#include "core/CoreState.h"

#include "engine/core/Engine.h"
#include "engine/core/PreferenceStore.h"

#include <algorithm>
#include <limits>

int CoinManager::coin = 0;
int CoinManager::totalStar = 0;

namespace {
// Their rows in the table of process-wide state (core/CoreState.h).
CoreState::StartValue resetCoin{"CoinManager::coin", CoinManager::coin};
CoreState::StartValue resetTotalStar{"CoinManager::totalStar", CoinManager::totalStar};
}  // namespace

void CoinManager::GetCoin() { coin = engine::prefs().getInt("TotalCoins", 0); }

void CoinManager::UpCoin() {
    engine::prefs().setInt("TotalCoins", coin);
    engine::prefs().flush();
}

void CoinManager::addCoins(int amount) {
    // Added in 64 bits because an int sum could overflow before the clamp: 2147483647 + 10 is cut
    // back to 2147483647, and 30 - 50 becomes 0.
    const long long sum = static_cast<long long>(coin) + amount;
    coin = static_cast<int>(std::clamp<long long>(sum, 0, std::numeric_limits<int>::max()));
}

void CoinManager::GetToltalStar() { totalStar = engine::prefs().getInt("TOTALSTAR", 0); }

void CoinManager::UpTotalStar() {
    engine::prefs().setInt("TOTALSTAR", totalStar);
    engine::prefs().flush();
}

// Touches memory only; the stored totals stay as they are.
void CoinManager::reset() { CoreState::resetOwner("CoinManager"); }
