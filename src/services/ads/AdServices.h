#pragma once
// The four advert networks the game reaches, AM, UA, CB and AL, each through its client, as an
// engine module. On the desktop they are simulated (makeSimulated): networks of our own that load
// after a delay, may not fill or fail to show, show a real full-screen advert (AdOverlay) and
// deliver their notices on the main thread in later frames. A phone port builds this module from
// the networks' real adapters instead; nothing above the four client interfaces changes.
//
//   engine.addModule(AdServices::makeSimulated(AdSimulation::fromSettings(), seed));
//   if (AdServices* ads = AdServices::current()) ads->ua().isReady("rewardedVideo");

#include "engine/core/EngineModule.h"
#include "services/ads/AdSimulation.h"
#include "services/ads/AlService.h"
#include "services/ads/AmService.h"
#include "services/ads/CbService.h"
#include "services/ads/UaService.h"

#include <cstdint>
#include <memory>

class AdSimulator;

class AdServices : public engine::EngineModule {
public:
    /// The networks' clients; `networkReachable` is what the device says about its connection.
    AdServices(std::unique_ptr<AmService> am, std::unique_ptr<UaService> ua, std::unique_ptr<CbService> cb,
               std::unique_ptr<AlService> al, bool networkReachable);
    ~AdServices() override;
    AdServices(const AdServices&) = delete;
    AdServices& operator=(const AdServices&) = delete;

    /// The simulated networks, behaving as `simulation` says, drawing from random numbers seeded
    /// with `seed`. They are local, so the network counts as reachable unless the simulation is offline.
    static std::unique_ptr<AdServices> makeSimulated(AdSimulation simulation, std::uint32_t seed);

    /// The module of the running engine, or nullptr (no advert networks).
    static AdServices* current();

    AmService& am() { return *am_; }
    UaService& ua() { return *ua_; }
    CbService& cb() { return *cb_; }
    AlService& al() { return *al_; }
    bool networkReachable() const { return networkReachable_; }
    /// The simulation behind simulated networks, or nullptr for real ones.
    AdSimulator* simulator() const { return simulator_.get(); }

    void onFrameBegin() override;

private:
    std::unique_ptr<AdSimulator> simulator_;  // made before and gone after the clients that use it
    std::unique_ptr<AmService> am_;
    std::unique_ptr<UaService> ua_;
    std::unique_ptr<CbService> cb_;
    std::unique_ptr<AlService> al_;
    bool networkReachable_ = false;
};
