#pragma once
// The AM network of the desktop: interstitials and rewarded videos that load after the network's
// delay, fill at its fill rate and show as a full-screen AdOverlay. A rewarded video ends as the
// simulated player's outcome says: finished (the reward notice, then closed), skipped (closed
// halfway, no reward) or failed (a failed-to-show notice after it opened, then closed). Nothing
// loads until the client is started with an identifier of the network's form.

#include "services/ads/AmService.h"

class AdSimulator;

class SimulatedAm final : public AmService {
public:
    explicit SimulatedAm(AdSimulator& simulator) : simulator_(simulator) {}

    void initialize(std::string_view appId) override;
    std::shared_ptr<AmInterstitial> createInterstitial(std::string_view unitId) override;
    std::shared_ptr<AmRewardedAd> createRewardedAd(std::string_view unitId) override;

    bool started() const { return started_; }

private:
    AdSimulator& simulator_;
    bool started_ = false;
};
