/*
 * Shows the coin balance of the booster store and moves between the store, its message and the
 * panels around it. The balance is redrawn every frame from CoinManager::coin, so a purchase only
 * has to change that value for the label to follow.
 */
#include "progression/Booster_Item.h"

#include "core/CoinManager.h"
#include "core/MatchPorts.h"
#include "core/ProgressionPorts.h"
#include "core/ShownNumber.h"
#include "engine/core/TypeRegistry.h"
#include "progression/EventAnimBuyCompleted.h"
#include "progression/TapSound.h"

namespace {
const engine::ComponentType<Booster_Item> registration("Booster_Item", [](auto& t) {
    t.field("txtCoin", &Booster_Item::txtCoin)
        .field("eventbuy", &Booster_Item::eventbuy)
        .field("NoCoinsMsg", &Booster_Item::NoCoinsMsg)
        .field("CoinStore", &Booster_Item::CoinStore)
        .field("Store", &Booster_Item::Store)
        .op("CloseNoCoinsMsg", &Booster_Item::CloseNoCoinsMsg)
        .op("OpenCoinStore", &Booster_Item::OpenCoinStore)
        .op("CloseBoosterStore", &Booster_Item::CloseBoosterStore);
});
}  // namespace

void Booster_Item::onEnable() {
    CoinManager::GetCoin();
    showBalance();
    // Hidden at each opening, so a message left up when the panel was last closed does not come
    // back.
    if (NoCoinsMsg) NoCoinsMsg->setActive(false);
}

void Booster_Item::onUpdate() { showBalance(); }

void Booster_Item::showBalance() {
    if (txtCoin) showNumber(*txtCoin, CoinManager::coin);
}

void Booster_Item::CloseNoCoinsMsg() {
    progressionlinks::playSound(GameSound::Back);
    if (NoCoinsMsg) NoCoinsMsg->setActive(false);
}

void Booster_Item::OpenCoinStore() {
    TapSound::play();
    if (NoCoinsMsg) NoCoinsMsg->setActive(false);
    if (CoinStore) CoinStore->setActive(true);
}

void Booster_Item::CloseBoosterStore() {
    progressionlinks::playSound(GameSound::Back);
    object().setActive(false);
    if (Store) Store->setActive(true);
    // Called last, and on every close wherever the store was opened from, once this panel is
    // hidden and `Store` is shown.
    matchlinks::boosterStoreClosed();
}
