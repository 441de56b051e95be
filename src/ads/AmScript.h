#pragma once
// The game's thin layer over the AM network's client: it starts the client with the game's
// identifiers, keeps one interstitial and one rewarded video loading or loaded, shows the rewarded
// video on request and, once the player has earned it, hands the reward back 0.2 s of game time
// later (so a frozen game holds it back until play runs again). The advert handler shows the
// interstitial itself and decides when AM is asked at all.
//
// The identifiers are handed over by PluginsIdSetter (into the three static fields) before it
// calls SetTesting(false) once at start-up.

#include "engine/core/Component.h"
#include "engine/core/Instance.h"
#include "engine/core/Task.h"
#include "services/ads/AmInterstitial.h"
#include "services/ads/AmRequest.h"
#include "services/ads/AmRewardedAd.h"

#include <functional>
#include <memory>
#include <string>

class AmScript : public engine::Behaviour {
public:
    static engine::InstanceSlot<AmScript> instance;       // set when created (first wins)
    static std::shared_ptr<AmInterstitial> interstitial;  // replaced by every request
    std::shared_ptr<AmRewardedAd> reward;                 // the rewarded video; replaced by every request
    static std::string amAppId;                           // AM application identifier
    static std::string amInterstitialUnitId;              // AM interstitial unit
    static std::string amRewardedUnitId;                  // AM rewarded unit
    static std::string testDeviceId;                      // the one test device of every request ("" none)

    void onCreate() override;
    void onDestroy() override;

    /// Set-up: starts the AM client (without waiting for it) and requests the first interstitial
    /// and rewarded video.
    void SetTesting(bool testing);
    void RequestInterstitial();
    void RequestRewardBasedVideo();
    AmRequest CreateAdRequest() const;
    /// Shows the loaded rewarded video (the master volume is 0 until it closes).
    static void ShowRewardBasedVideo();

    /// Where the reward of the video on show goes once it is due (the advert handler sets it
    /// before it shows the video).
    void handRewardTo(std::function<void()> handBack) { rewardHandBack_ = std::move(handBack); }

    // The notices of the rewarded video.
    void HandleRewardedAdLoaded();
    void HandleRewardedAdFailedToLoad(const std::string& message);
    void HandleRewardedAdOpening();
    void HandleRewardedAdFailedToShow(const std::string& message);
    void HandleUserEarnedReward();
    void HandleRewardedAdClosed();

    /// Waits 0.2 s of game time, then hands the reward back.
    engine::Task RewardPlayer();

    /// Puts the static state back to its start values (tests).
    static void resetStatics();
    struct StateRows;  // its rows in the table of process-wide state (core/CoreState.h)

private:
    std::function<void()> rewardHandBack_;
};
