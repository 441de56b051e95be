#pragma once
// The AL network of the desktop: with a service key of its form and started, it preloads one
// interstitial and one rewarded video (each after the network's delay, filled at its fill rate) and
// shows them as a full-screen AdOverlay. Its notices are event texts sent by name to the receiving
// scene object ("LOADEDREWARDED", "DISPLAYEDREWARDED", "REWARDAPPROVED", "HIDDENREWARDED", ...).
// A rewarded video runs to its end unless the player closes it; the simulated player's outcome only
// decides whether the reward is approved ("REWARDAPPROVED", sent for a finished video).

#include "services/ads/AlService.h"

#include <string>

class AdSimulator;

class SimulatedAl final : public AlService {
public:
    explicit SimulatedAl(AdSimulator& simulator) : simulator_(simulator) {}

    void setSdkKey(std::string_view key) override { key_ = key; }
    void initializeSdk() override;
    void setEventReceiver(std::string_view objectName) override { receiver_ = objectName; }

    bool hasPreloadedInterstitial() const override { return interstitial_ == Stage::Ready; }
    void preloadInterstitial() override;
    void showInterstitial() override;

    bool isRewardedReady() const override { return rewarded_ == Stage::Ready; }
    void loadRewarded() override;
    void showRewarded() override;

    bool initialized() const { return initialized_; }

private:
    enum class Stage { Empty, Loading, Ready };
    void load(Stage& stage, const char* loaded, const char* failed);
    /// Sends an event text to the receiver in a later frame.
    void send(std::string event);
    void deliver(const std::string& event) const;

    AdSimulator& simulator_;
    std::string key_;
    std::string receiver_;
    Stage interstitial_ = Stage::Empty;
    Stage rewarded_ = Stage::Empty;
    bool initialized_ = false;
};
