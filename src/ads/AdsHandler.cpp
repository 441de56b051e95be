#include "ads/AdsHandler.h"

#include "core/CoreState.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"

engine::InstanceSlot<AdsHandler> AdsHandler::Instance;

namespace {
// Its row in the table of process-wide state (core/CoreState.h).
CoreState::StartValue resetInstance{"AdsHandler::Instance", AdsHandler::Instance};

const engine::ComponentType<AdsHandler> registration("AdsHandler", [](auto& t) {
    t.op("ShowStartupAds", &AdsHandler::ShowStartupAds)
        .op("ShowAdsAtPause", &AdsHandler::ShowAdsAtPause)
        .op("ShowAdsAtGameWin", &AdsHandler::ShowAdsAtGameWin)
        .op("ShowAdsAtGameOver", &AdsHandler::ShowAdsAtGameOver);
});
}  // namespace

void AdsHandler::onCreate() {
    if (Instance.claimFirst(this)) object().setKeepAcrossLoads(true);
}

void AdsHandler::onDestroy() { Instance.release(this); }

void AdsHandler::ShowStartupAds() { engine::log::info("start advert asked for (no advert network)"); }

void AdsHandler::ShowAdsAtPause() { engine::log::info("pause advert asked for (no advert network)"); }

void AdsHandler::ShowAdsAtGameWin() { engine::log::info("win advert asked for (no advert network)"); }

void AdsHandler::ShowAdsAtGameOver() { engine::log::info("loss advert asked for (no advert network)"); }

void AdsHandler::ShowRewardedAds(std::function<void()>) {
    engine::log::info("rewarded video asked for: none available, nothing is paid");
}
