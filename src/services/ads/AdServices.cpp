/*
 * Ties four network clients into one engine module that, in simulated form, also owns the
 * AdSimulator all four refer to and passes each frame start on to it.
 */
#include "services/ads/AdServices.h"

#include "engine/core/Engine.h"
#include "services/ads/AdSimulator.h"
#include "services/ads/SimulatedAl.h"
#include "services/ads/SimulatedAm.h"
#include "services/ads/SimulatedCb.h"
#include "services/ads/SimulatedUa.h"

#include <utility>

AdServices::AdServices(std::unique_ptr<AmService> am, std::unique_ptr<UaService> ua,
                       std::unique_ptr<CbService> cb, std::unique_ptr<AlService> al, bool networkReachable)
    : am_(std::move(am)),
      ua_(std::move(ua)),
      cb_(std::move(cb)),
      al_(std::move(al)),
      networkReachable_(networkReachable) {}

AdServices::~AdServices() = default;

std::unique_ptr<AdServices> AdServices::makeSimulated(AdSimulation simulation, std::uint32_t seed) {
    // Read before the next line moves `simulation` away.
    const bool reachable = !simulation.offline;
    auto simulator = std::make_unique<AdSimulator>(std::move(simulation), seed);
    auto services = std::make_unique<AdServices>(
        std::make_unique<SimulatedAm>(*simulator), std::make_unique<SimulatedUa>(*simulator),
        std::make_unique<SimulatedCb>(*simulator), std::make_unique<SimulatedAl>(*simulator), reachable);
    // The clients hold references to the object, not to this pointer, so handing over ownership
    // leaves them valid; without it the simulator would die on return and they would dangle.
    services->simulator_ = std::move(simulator);
    return services;
}

AdServices* AdServices::current() {
    return engine::Engine::exists() ? engine::Engine::current().findModule<AdServices>() : nullptr;
}

void AdServices::onFrameBegin() {
    if (simulator_) simulator_->onFrameBegin();
}
