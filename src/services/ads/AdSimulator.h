#pragma once
// What the four simulated advert networks share: their behaviour (AdSimulation), the seeded random
// numbers their draws come from (so a run repeats), the queue that delivers their notices in later
// frames, and the one full-screen advert that can show at a time.

#include "engine/core/Handle.h"
#include "engine/core/Random.h"
#include "services/ads/AdOverlay.h"
#include "services/ads/AdSimulation.h"
#include "services/ads/NoticeQueue.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class AdSimulator {
public:
    AdSimulator(AdSimulation simulation, std::uint32_t seed);

    const AdSimulation& simulation() const { return simulation_; }
    const AdSimulation::Network& behaviour(std::string_view code) const { return simulation_.network(code); }
    bool online() const { return !simulation_.offline; }

    /// Loads an advert of network `code`: after the network's delay, `done(true, "")` when it fills,
    /// else `done(false, why)` (always without a network).
    void load(std::string_view code, std::function<void(bool filled, const std::string& why)> done);
    /// Draws whether a show of network `code` fails.
    bool showFails(std::string_view code);
    /// Delivers `notice` at the start of a later frame, `seconds` from now at the earliest.
    void notify(std::function<void()> notice, double seconds = 0.0);
    std::size_t pendingNotices() const { return notices_.pending(); }

    /// Opens the full-screen advert; false (nothing shown) while another shows or when it cannot be made.
    bool open(AdOverlay::Request request);
    /// The advert on show, or nullptr.
    AdOverlay* overlay() const {
        AdOverlay* shown = overlay_.get();
        return shown && !shown->ended() ? shown : nullptr;
    }

    /// The start of a frame: delivers the notices that are due, and lets the back key (Escape, a
    /// pad's start button) close the advert on show (once its close button is there) instead of
    /// pausing the game underneath.
    void onFrameBegin();

private:
    AdSimulation simulation_;
    engine::Random random_;
    NoticeQueue notices_;
    engine::Handle<AdOverlay> overlay_;
};
