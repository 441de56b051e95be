/*
 * Decides by random draws how loads and shows turn out, queues the resulting notices and keeps
 * hold of the advert on show. A load is settled when it is asked for; only the news of it waits
 * for the delay. onFrameBegin has to run each frame, or no queued notice arrives.
 */
#include "services/ads/AdSimulator.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

#include <utility>

AdSimulator::AdSimulator(AdSimulation simulation, std::uint32_t seed)
    : simulation_(std::move(simulation)), random_(seed) {}

void AdSimulator::load(std::string_view code, std::function<void(bool filled, const std::string& why)> done) {
    const AdSimulation::Network& network = behaviour(code);
    // Offline short-circuits the draw, so such a load uses up no random number.
    const bool filled = online() && random_.unit() < network.fill;
    std::string why = !online() ? "No network connection" : filled ? "" : "No fill";
    notify([done = std::move(done), filled, why = std::move(why)] { done(filled, why); }, network.delay);
}

bool AdSimulator::showFails(std::string_view code) { return random_.unit() < behaviour(code).showfail; }

void AdSimulator::notify(std::function<void()> notice, double seconds) {
    const engine::Time& time = engine::timing();
    notices_.post(time.realTime() + seconds, time.frameCount(), std::move(notice));
}

bool AdSimulator::open(AdOverlay::Request request) {
    if (overlay_ && !overlay_->ended()) return false;  // one at a time (an ended one goes this frame)
    overlay_ = AdOverlay::open(std::move(request));
    return static_cast<bool>(overlay_);
}

void AdSimulator::onFrameBegin() {
    if (AdOverlay* shown = overlay_.get(); shown && !shown->ended()) {
        engine::Input* input = engine::Input::current();
        // The pause request is taken only while an advert shows; otherwise it stays for the game.
        if (input && input->takePauseRequest()) shown->close();
    }
    const engine::Time& time = engine::timing();
    notices_.deliverDue(time.realTime(), time.frameCount());
}
