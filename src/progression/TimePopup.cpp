/*
 * Offers a player whose time is up a way to go on. Coins are settled at once in BuywithCoins,
 * while a video answers later through the callbacks of WatchAd. Both paths add time, resume the
 * match and close the pop-up; closing it by hand ends in loseMatch.
 */
#include "progression/TimePopup.h"

#include "core/AdvertPorts.h"
#include "core/BadLogic.h"
#include "core/CoinManager.h"
#include "core/MatchPorts.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/TypeRegistry.h"

namespace {
const engine::ComponentType<TimePopup> registration("TimePopup", [](auto& t) {
    t.field("AdBtn", &TimePopup::AdBtn)
        .field("NoVideoPopup", &TimePopup::NoVideoPopup)
        .op("BuywithCoins", &TimePopup::BuywithCoins)
        .op("WatchAd", &TimePopup::WatchAd)
        .op("CloseTimePopup", &TimePopup::CloseTimePopup);
});
constexpr int kExtraTimePrice = 10;
}  // namespace

void TimePopup::onEnable() {
    if (!shownBefore_) {
        shownBefore_ = true;
        BadLogic::isTimerPopup = true;
    }
    if (AdBtn && engine::prefs().getString("OnlyCoinsBtn", "") == "true") AdBtn->setActive(false);
}

void TimePopup::close() {
    object().setActive(false);
    BadLogic::isTimerPopup = false;
}

void TimePopup::BuywithCoins() {
    // Checked before anything is taken, so the balance cannot drop below zero: 10 coins buy the
    // time and leave 0, while 9 leave the pop-up open and the match untouched.
    if (CoinManager::coin < kExtraTimePrice) {
        engine::log::info("You don't have enough Coins.");
        return;
    }
    CoinManager::coin -= kExtraTimePrice;
    CoinManager::UpCoin();
    matchlinks::addMatchTime(40.0f);
    matchlinks::resumeMatch();
    close();
    engine::prefs().setString("SecondTime", "true");
}

void TimePopup::WatchAd() {
    // The callbacks hold a handle instead of a bare pointer, because the pop-up may be gone by the
    // time the video ends.
    engine::Handle<TimePopup> self(this);
    advertlinks::showRewarded(
        [self] {
            if (self) self->rewarding();
        },
        [self] {
            if (self && self->NoVideoPopup) self->NoVideoPopup->setActive(true);
        });
}

void TimePopup::rewarding() {
    engine::log::info("-- Ad Finished. Rewarding player...");
    matchlinks::addMatchTime(15.0f);
    matchlinks::resumeMatch();
    close();
}

void TimePopup::CloseTimePopup() {
    close();
    matchlinks::resumeMatch();
    matchlinks::loseMatch();
}
