/*
 * Shows the stored coin total and pays out coins after a rewarded video. The text is read again
 * from the preferences on every update, so a change to the stored total appears without this panel
 * being told.
 */
#include "progression/CoinsStore.h"

#include "core/AdvertPorts.h"
#include "core/CoinManager.h"
#include "core/ProgressionPorts.h"
#include "core/ShownNumber.h"
#include "engine/core/Engine.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/TypeRegistry.h"

namespace {
const engine::ComponentType<CoinsStore> registration("CoinsStore", [](auto& t) {
    t.field("CoinsText", &CoinsStore::CoinsText)
        .field("Store", &CoinsStore::Store)
        .field("NoVideoPopup", &CoinsStore::NoVideoPopup)
        .op("WatchVideo", &CoinsStore::WatchVideo)
        .op("GetCoins", &CoinsStore::GetCoins)
        .op("CloseCoinStore", &CoinsStore::CloseCoinStore);
});
}  // namespace

void CoinsStore::onEnable() { showBalance(); }

void CoinsStore::onUpdate() { showBalance(); }

void CoinsStore::showBalance() {
    if (CoinsText) showNumber(*CoinsText, engine::prefs().getInt("TotalCoins", 0));
}

void CoinsStore::WatchVideo() {
    // The callbacks may run after this call has returned, so they hold a handle instead of a bare
    // pointer: once the panel is gone the test fails and they do nothing.
    engine::Handle<CoinsStore> self(this);
    advertlinks::showRewarded(
        [self] {
            if (self) self->GetCoins();
        },
        [self] {
            if (self && self->NoVideoPopup) self->NoVideoPopup->setActive(true);
        });
}

void CoinsStore::GetCoins() {
    CoinManager::addCoins(50);
    CoinManager::UpCoin();
}

void CoinsStore::CloseCoinStore() {
    progressionlinks::playSound(GameSound::Back);
    object().setActive(false);
    if (Store) Store->setActive(true);
}
