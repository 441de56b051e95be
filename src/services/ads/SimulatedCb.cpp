/*
 * Moves each location from empty through loading to ready and back to empty, with the simulator
 * answering the loads and opening the overlay. Nothing is cached until start has accepted both
 * identifiers. Nothing is refilled by itself either: after a show or an unfilled load the caller
 * has to cache the location again.
 */
#include "services/ads/SimulatedCb.h"

#include "engine/core/Log.h"
#include "services/ads/AdSimulator.h"

#include <string>
#include <utility>

namespace {
constexpr std::string_view kCode = "CB";
}  // namespace

void SimulatedCb::start(std::string_view appId, std::string_view appSignature) {
    if (initialized_) return;
    if (!hasAppIdForm(appId) || !hasSignatureForm(appSignature)) {
        engine::log::error(
            "CB: the application identifier or signature is not of the network's form; CB stays off");
        return;
    }
    initialized_ = true;
}

void SimulatedCb::cacheInterstitial(CbLocation location) {
    // A location that is loading or ready is left alone, so repeated calls do not stack loads.
    if (!initialized_ || stages_[slot(location)] != Stage::Empty) return;
    stages_[slot(location)] = Stage::Loading;
    simulator_.load(kCode, [this, location](bool filled, const std::string& why) {
        stages_[slot(location)] = filled ? Stage::Ready : Stage::Empty;
        if (!filled) engine::log::info("CB: no interstitial for {}: {}", locationName(location), why);
    });
}

bool SimulatedCb::hasInterstitial(CbLocation location) const {
    return initialized_ && stages_[slot(location)] == Stage::Ready;
}

void SimulatedCb::showInterstitial(CbLocation location) {
    if (!hasInterstitial(location)) return;
    // Emptied before the attempt, so a failed show also costs the advert.
    stages_[slot(location)] = Stage::Empty;
    if (simulator_.showFails(kCode)) {
        engine::log::warning("CB: the interstitial for {} could not be shown", locationName(location));
        return;
    }
    AdOverlay::Request request;
    request.network = std::string(kCode);
    request.kind = AdOverlay::Kind::Interstitial;
    request.closeAfter = simulator_.behaviour(kCode).closeafter;
    // Runs for any ending; the listener is looked up at delivery, so the one set by then is
    // called.
    request.onEnd = [this, location](AdOverlay::Ending) {
        simulator_.notify([this, location] {
            if (didClose_) didClose_(location);
        });
    };
    if (!simulator_.open(std::move(request)))
        engine::log::warning("CB: the interstitial for {} could not be shown", locationName(location));
}
