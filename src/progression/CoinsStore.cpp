#include "progression/CoinsStore.h"

#include "ads/AdsHandler.h"
#include "core/CoinManager.h"
#include "engine/Engine.h"
#include "engine/PreferenceStore.h"
#include "engine/TypeRegistry.h"

#include <cstdio>

namespace {
const engine::ComponentType<CoinsStore> registration("CoinsStore", [](auto& t) {
    t.field("CoinsText", &CoinsStore::CoinsText)
        .field("Store", &CoinsStore::Store)
        .op("WatchVideo", &CoinsStore::WatchVideo)
        .op("GetCoins", &CoinsStore::GetCoins)
        .op("CloseCoinStore", &CoinsStore::CloseCoinStore);
});
}  // namespace

void CoinsStore::onEnable() { showBalance(); }

void CoinsStore::onUpdate() { showBalance(); }

void CoinsStore::showBalance() {
    if (!CoinsText) return;
    char value[16];
    std::snprintf(value, sizeof value, "%d", engine::prefs().getInt("TotalCoins", 0));
    if (CoinsText->text != value) CoinsText->text.assign(value);
}

void CoinsStore::WatchVideo() {
    if (!AdsHandler::Instance) return;
    engine::Handle<CoinsStore> self(this);
    AdsHandler::Instance->ShowRewardedAds([self] {
        if (self) self->GetCoins();
    });
}

void CoinsStore::GetCoins() {
    CoinManager::coin += 50;
    CoinManager::UpCoin();
}

void CoinsStore::CloseCoinStore() {
    object().setActive(false);
    if (Store) Store->setActive(true);
}
