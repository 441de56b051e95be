#pragma once
// The advert handler kept across scene loads on the object "PluginManager". The main menu asks it
// for the start advert, the match flow for the pause, win and loss adverts and for rewarded videos; the
// adverts issue builds the placement policy behind these operations. Until then no advert network is present:
// the requests are logged and a rewarded video never completes (so it pays nothing), as with no fill.

#include "engine/core/Component.h"
#include "engine/core/Instance.h"

#include <functional>
#include <string>

class AdsHandler : public engine::Behaviour {
public:
    static engine::InstanceSlot<AdsHandler> Instance;  // first wins, when created

    void onCreate() override;
    void onDestroy() override;

    void ShowStartupAds();
    void ShowAdsAtPause();
    void ShowAdsAtGameWin();
    void ShowAdsAtGameOver();
    /// Requests a rewarded video; `reward` runs once when a video has been watched to the end.
    void ShowRewardedAds(std::function<void()> reward);
};
