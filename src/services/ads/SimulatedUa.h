#pragma once
// The UA network of the desktop. Once initialised with a game identifier of its form it loads an
// advert for each placement set up for the game on the network's side (its "dashboard"), reports
// each one ready or not filled, and loads the next one after each show. "rewardedVideo" is a
// rewarded video whose end follows the simulated player's outcome; the others are interstitials,
// finished when the player closes them.

#include "services/ads/UaService.h"

#include <array>
#include <string>
#include <string_view>

class AdSimulator;

class SimulatedUa final : public UaService {
public:
    /// The placements set up for the game, and the one among them that is a rewarded video.
    static constexpr std::array<std::string_view, 6> kDashboard = {
        "popupStatic", "rewardedVideo", "pauseStatic", "gameLoseStatic", "gameWinStatic", "gameWinVideo"};
    static constexpr std::string_view kRewardedPlacement = "rewardedVideo";

    explicit SimulatedUa(AdSimulator& simulator) : simulator_(simulator) {}

    bool isSupported() const override { return true; }
    bool isInitialized() const override { return initialized_; }
    void initialize(std::string_view gameId, bool testMode) override;
    void setListener(UaListener* listener) override { listener_ = listener; }
    UaListener* listener() const override { return listener_; }
    bool isReady(std::string_view placementId) override;
    UaPlacementState placementState(std::string_view placementId) override;
    void show(std::string_view placementId) override;

private:
    struct Placement {
        UaPlacementState state = UaPlacementState::NotAvailable;
    };
    Placement* find(std::string_view placementId);
    /// Starts loading a placement that has no advert and is not loading one.
    void refill(std::size_t index);
    void finish(std::string placementId, UaShowResult result);

    AdSimulator& simulator_;
    UaListener* listener_ = nullptr;
    std::array<Placement, kDashboard.size()> placements_{};
    bool initialized_ = false;
};
