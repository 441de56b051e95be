/*
 * Passes the game's advert calls on to the current AdsHandler, which is looked up again at each
 * call, so a placement reached while there is no handler does nothing.
 */
#include "ads/AdvertPortsAdapter.h"

#include "ads/AdsHandler.h"

#include <utility>

namespace {
AdvertPortsAdapter adapter;
// Installs the port during static initialisation. adapter stands first because objects in one file
// are initialised in order of declaration.
[[maybe_unused]] const bool installed = AdvertPorts::slot.install(&adapter);
}  // namespace

void AdvertPortsAdapter::showAtStart() {
    if (AdsHandler* ads = AdsHandler::Instance.get()) ads->ShowStartupAds();
}

void AdvertPortsAdapter::showAtPause() {
    if (AdsHandler* ads = AdsHandler::Instance.get()) ads->ShowAdsAtPause();
}

void AdvertPortsAdapter::showAtWin() {
    if (AdsHandler* ads = AdsHandler::Instance.get()) ads->ShowAdsAtGameWin();
}

void AdvertPortsAdapter::showAtLoss() {
    if (AdsHandler* ads = AdsHandler::Instance.get()) ads->ShowAdsAtGameOver();
}

void AdvertPortsAdapter::showRewarded(std::function<void()> reward, std::function<void()> noVideo) {
    if (AdsHandler* ads = AdsHandler::Instance.get())
        ads->ShowRewardedAds(std::move(reward), std::move(noVideo));
    else if (noVideo)
        noVideo();  // no advert handler: no video either
}
