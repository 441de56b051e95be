#pragma once
// The advert handler, kept across scene loads on the object "PluginManager" (the AL network sends
// its events to that object by name). At the four placement points of the game's flow (start-up,
// pause, lost match, won match) it decides, by the remote switches and the stored counters,
// whether an interstitial is shown and tries the sources in a fixed order (a cascade) until one
// shows an advert: AM, UA at its named placements, CB at its locations, AL and the game's own
// house advert. It shows rewarded videos (AM, then UA, then AL) and hands the reward back to the
// caller once per request. AM is skipped while the player's country blocks it.

#include "engine/core/Component.h"
#include "engine/core/Instance.h"
#include "services/ads/CbService.h"
#include "services/ads/UaListener.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

class AdsHandler : public engine::Behaviour, public UaListener {
public:
    static engine::InstanceSlot<AdsHandler> Instance;  // first wins; later copies destroy their object

    bool internetAwailable = false;          // the networks were reachable when the handler was made
    std::function<void()> rewardedCallBack;  // the reward of the current rewarded request; never cleared
    std::array<std::string, 6> pStrings = {"popupStatic",    "rewardedVideo", "pauseStatic",
                                           "gameLoseStatic", "gameWinStatic", "gameWinVideo"};

    /// The identifiers the handler starts UA and CB with, handed over by PluginsIdSetter.
    struct Identifiers {
        std::string uaAdID, kUaAdID, kCBAppkey, kCBSigKey;
    };
    Identifiers identifiers;

    void onCreate() override;
    void onDestroy() override;

    // ---- The placements ----
    void ShowStartupAds();
    void ShowAdsAtPause();
    void ShowAdsAtGameOver();
    void ShowAdsAtGameWin();
    /// Shows a rewarded video if a network has one; `action` runs once its reward is earned.
    /// `noVideo` runs at once when no network has a video to show.
    void ShowRewardedAds(std::function<void()> action, std::function<void()> noVideo = {});
    /// Pays the reward of the request waiting for one, if any.
    void RewardPlayer();
    /// Prepares the networks (once, from PluginsIdSetter at start-up).
    void InitCaching();

    // ---- The sources: each returns whether it showed an advert ----
    bool ShowAmInterstitial();
    bool ShowUaAds(int placement);
    bool ShowCbInt(CbLocation location);
    bool ShowAlAds();
    bool ShowCustomAd();
    bool ShowRewardAmAds();
    bool ShowRewardedUaAds();
    bool ShowAlRewardedAds();

    // ---- Preparing ----
    void CacheUaAds();
    void CacheAlAds();
    void CacheCbInt(CbLocation location);
    void didCloseInterstitial(CbLocation location);
    void CacheAmInterstitial();
    void CacheAmRewarded();
    void CacheAlRewardedAds();

    // ---- Notices ----
    void OnUaReady(const std::string& placementId) override;
    void OnUaDidError(const std::string& message) override;
    void OnUaDidStart(const std::string& placementId) override;
    void OnUaDidFinish(const std::string& placementId, UaShowResult showResult) override;
    /// AL's events, sent by name to "PluginManager".
    void onAlEventReceived(std::string ev);

    /// Whether a rewarded video is on show or on its way to paying (its request waits for the reward).
    bool rewardOutstanding() const { return outstanding_ != 0; }

private:
    /// "UA 4 or 5" of the cascades: placement 4, and 5 when 4 showed nothing.
    bool ShowUaWin();
    /// Pays `request`'s reward when it is the request waiting for one, once.
    void payReward(std::uint64_t request);

    std::uint64_t requests_ = 0;        // rewarded requests made (the current one's number)
    std::uint64_t outstanding_ = 0;     // the request that waits for its reward, 0: none
    std::uint64_t uaVideoRequest_ = 0;  // the request of the UA video on show
    std::uint64_t alVideoRequest_ = 0;  // the request of the AL video on show
};
