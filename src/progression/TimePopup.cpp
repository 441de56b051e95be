#include "progression/TimePopup.h"

#include "ads/AdsHandler.h"
#include "core/BadLogic.h"
#include "core/CoinManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/TypeRegistry.h"
#include "match/GUIManager.h"
#include "match/GUIScreenSpace.h"

namespace {
const engine::ComponentType<TimePopup> registration("TimePopup", [](auto& t) {
    t.field("AdBtn", &TimePopup::AdBtn)
        .op("BuywithCoins", &TimePopup::BuywithCoins)
        .op("WatchAd", &TimePopup::WatchAd)
        .op("CloseTimePopup", &TimePopup::CloseTimePopup);
});
constexpr int kExtraTimePrice = 10;

void addMatchTime(float seconds) {
    if (GUIScreenSpace::Instance) GUIScreenSpace::Instance->timer += seconds;
}

void resume() {
    if (GUIManager::Instance) GUIManager::Instance->click_UnPause();
}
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
    if (CoinManager::coin < kExtraTimePrice) {
        engine::log::info("You don't have enough Coins.");
        return;
    }
    CoinManager::coin -= kExtraTimePrice;
    CoinManager::UpCoin();
    addMatchTime(40.0f);
    resume();
    close();
    engine::prefs().setString("SecondTime", "true");
}

void TimePopup::WatchAd() {
    if (!AdsHandler::Instance) return;
    engine::Handle<TimePopup> self(this);
    AdsHandler::Instance->ShowRewardedAds([self] {
        if (self) self->rewarding();
    });
}

void TimePopup::rewarding() {
    engine::log::info("-- Ad Finished. Rewarding player...");
    addMatchTime(15.0f);
    resume();
    close();
}

void TimePopup::CloseTimePopup() {
    close();
    resume();
    if (GUIManager::Instance) GUIManager::Instance->OnLose();
}
