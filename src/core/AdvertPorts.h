#pragma once
// The placement points of the adverts, as the main menu, the match flow and the progression's
// pop-ups call them: the start, pause, win and loss interstitials and the rewarded video. The adverts module
// is their sibling, so this interface sits below them: it implements it (ads/AdvertPortsAdapter) and installs
// it at process start. Callers use the `advertlinks` functions, which skip the call when nothing is installed
// or the advert handler does not exist.

#include "core/PortSlot.h"

#include <functional>

class AdvertPorts {
public:
    static constinit PortSlot<AdvertPorts> slot;

    virtual ~AdvertPorts() = default;

    virtual void showAtStart() = 0;  // AdsHandler.ShowStartupAds()
    virtual void showAtPause() = 0;  // AdsHandler.ShowAdsAtPause()
    virtual void showAtWin() = 0;    // AdsHandler.ShowAdsAtGameWin()
    virtual void showAtLoss() = 0;   // AdsHandler.ShowAdsAtGameOver()
    /// Requests a rewarded video; `reward` runs once when one has been watched, `noVideo` at once
    /// when no network has a video to show.
    virtual void showRewarded(std::function<void()> reward,
                              std::function<void()> noVideo) = 0;  // ShowRewardedAds
};

namespace advertlinks {

void showAtStart();
void showAtPause();
void showAtWin();
void showAtLoss();
/// `reward` runs once when a video has been watched (never without an advert handler); `noVideo`
/// runs at once when no network has a video to show (also without an advert handler), so the
/// player can be told.
void showRewarded(std::function<void()> reward, std::function<void()> noVideo = {});

}  // namespace advertlinks
