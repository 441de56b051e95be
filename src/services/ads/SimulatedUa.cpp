/*
 * Keeps one state per dashboard placement, matched by index, and runs a loop over them: initialize
 * loads them all, show spends a ready one, and the end or failure of that show loads the next.
 * Load results go to the listener straight from the simulator's answer, while the notices of a
 * show are queued and look the listener up when delivered.
 */
#include "services/ads/SimulatedUa.h"

#include "engine/core/Log.h"
#include "services/ads/AdSimulator.h"

#include <utility>

namespace {
constexpr std::string_view kCode = "UA";
}  // namespace

void SimulatedUa::initialize(std::string_view gameId, bool /*testMode*/) {
    if (initialized_) return;
    if (!hasGameIdForm(gameId)) {
        engine::log::error("UA: the game identifier is not of the network's form; UA stays off");
        return;
    }
    initialized_ = true;
    for (std::size_t i = 0; i < placements_.size(); ++i)
        refill(i);
}

SimulatedUa::Placement* SimulatedUa::find(std::string_view placementId) {
    for (std::size_t i = 0; i < kDashboard.size(); ++i)
        if (kDashboard[i] == placementId) return &placements_[i];
    return nullptr;
}

void SimulatedUa::refill(std::size_t index) {
    Placement& placement = placements_[index];
    // Waiting already has a load under way and Ready still holds an advert; only the other states
    // may start a load.
    if (placement.state == UaPlacementState::Waiting || placement.state == UaPlacementState::Ready) return;
    placement.state = UaPlacementState::Waiting;
    simulator_.load(kCode, [this, index](bool filled, const std::string& why) {
        // Set before the listener is told, so a show called from OnUaReady finds the placement
        // ready.
        placements_[index].state = filled ? UaPlacementState::Ready : UaPlacementState::NoFill;
        const std::string id(kDashboard[index]);
        if (!listener_) return;
        if (filled)
            listener_->OnUaReady(id);
        else
            listener_->OnUaDidError(why + " for " + id);
    });
}

UaPlacementState SimulatedUa::placementState(std::string_view placementId) {
    Placement* placement = initialized_ ? find(placementId) : nullptr;
    if (!placement) return UaPlacementState::NotAvailable;
    // An empty placement is asked for again, as the network retries on its own.
    if (placement->state == UaPlacementState::NoFill)
        refill(static_cast<std::size_t>(placement - placements_.data()));
    // Read after the refill, so a placement found unfilled is reported by the state its new load
    // gave it.
    return placement->state;
}

bool SimulatedUa::isReady(std::string_view placementId) {
    // Going through placementState means that polling this also asks again for an unfilled
    // placement.
    return placementState(placementId) == UaPlacementState::Ready;
}

void SimulatedUa::show(std::string_view placementId) {
    Placement* placement = initialized_ ? find(placementId) : nullptr;
    std::string id(placementId);
    if (!placement || placement->state != UaPlacementState::Ready) {
        simulator_.notify([this, id] {
            if (listener_) listener_->OnUaDidError("No advert is ready for " + id);
        });
        // A refused show still queues a Failed finish, so a caller waiting for OnUaDidFinish is
        // not left hanging.
        return finish(std::move(id), UaShowResult::Failed);
    }
    const std::size_t index = static_cast<std::size_t>(placement - placements_.data());
    // Leaving Ready refuses a second show during this one and lets the later refill pass its
    // guard. NotAvailable, unlike NoFill, also keeps placementState from loading the next advert
    // early.
    placement->state = UaPlacementState::NotAvailable;
    if (simulator_.showFails(kCode)) {
        simulator_.notify([this, id] {
            if (listener_) listener_->OnUaDidError("The advert of " + id + " could not be shown");
        });
        finish(std::move(id), UaShowResult::Failed);
        return refill(index);
    }
    const AdSimulation::Network& behaviour = simulator_.behaviour(kCode);
    const bool rewarded = placementId == kRewardedPlacement;
    AdOverlay::Request request;
    request.network = std::string(kCode);
    request.kind = rewarded ? AdOverlay::Kind::RewardedVideo : AdOverlay::Kind::Interstitial;
    request.duration = behaviour.duration;
    request.closeAfter = behaviour.closeafter;
    request.outcome = behaviour.outcome;
    request.onEnd = [this, id, index, rewarded](AdOverlay::Ending ending) {
        // Closing early counts against the rewarded video only: Closed gives Skipped for
        // "rewardedVideo" but Finished for "pauseStatic", and Failed stays Failed for both.
        UaShowResult result = UaShowResult::Finished;
        if (ending == AdOverlay::Ending::Failed) result = UaShowResult::Failed;
        if (ending == AdOverlay::Ending::Closed && rewarded) result = UaShowResult::Skipped;
        finish(id, result);
        refill(index);
    };
    if (!simulator_.open(std::move(request))) {
        finish(std::move(id), UaShowResult::Failed);
        return refill(index);
    }
    simulator_.notify([this, id] {
        if (listener_) listener_->OnUaDidStart(id);
    });
}

void SimulatedUa::finish(std::string placementId, UaShowResult result) {
    simulator_.notify([this, placementId = std::move(placementId), result] {
        if (listener_) listener_->OnUaDidFinish(placementId, result);
    });
}
