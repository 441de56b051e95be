/*
 * Offers two ways to regain lives, coins or a rewarded video, and closes after either succeeds.
 * Both add lives through LifeControl, which caps and stores them. When the coins fall short or no
 * video can be shown, another panel opens and the pop-up stays.
 */
#include "progression/LifePopup.h"

#include "core/AdvertPorts.h"
#include "core/CoinManager.h"
#include "core/ProgressionPorts.h"
#include "core/ShownNumber.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "progression/LifeControl.h"

namespace {
const engine::ComponentType<LifePopup> registration("LifePopup", [](auto& t) {
    t.field("CoinStore", &LifePopup::CoinStore)
        .field("CoinsTxt", &LifePopup::CoinsTxt)
        .field("NoVideoPopup", &LifePopup::NoVideoPopup)
        .field("CoinsTxtInBtn", &LifePopup::CoinsTxtInBtn)
        .op("RefillLivesWithCoins", &LifePopup::RefillLivesWithCoins)
        .op("WatchAd", &LifePopup::WatchAd)
        .op("CloseLifePopup", &LifePopup::CloseLifePopup);
});
constexpr int kRefillPrice = 250;
}  // namespace

void LifePopup::onUpdate() {
    if (CoinsTxt) showNumber(*CoinsTxt, CoinManager::coin);
}

void LifePopup::RefillLivesWithCoins() {
    // Exactly 250 coins are enough and leave 0; with 249 nothing is taken.
    if (CoinManager::coin < kRefillPrice) {
        if (CoinStore) CoinStore->setActive(true);
        return;
    }
    CoinManager::coin -= kRefillPrice;
    CoinManager::UpCoin();
    LifeControl::AddLife(5);
    CloseLifePopup();
}

void LifePopup::WatchAd() {
    // The callbacks may run after the pop-up is destroyed, so they hold a handle and test it,
    // where a plain pointer would dangle.
    engine::Handle<LifePopup> self(this);
    advertlinks::showRewarded(
        [self] {
            if (self) self->rewarding();
        },
        [self] {
            if (self && self->NoVideoPopup) self->NoVideoPopup->setActive(true);
        });
}

void LifePopup::rewarding() {
    LifeControl::AddLife(1);
    CloseLifePopup();
}

void LifePopup::CloseLifePopup() {
    progressionlinks::playSound(GameSound::Back);
    object().setActive(false);
}
