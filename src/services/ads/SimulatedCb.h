#pragma once
// The CB network of the desktop: started with identifiers of its form, it caches one interstitial
// per location (each load after the network's delay, filled at its fill rate), shows it as a
// full-screen AdOverlay and tells when it has closed.

#include "services/ads/CbService.h"

#include <array>

class AdSimulator;

class SimulatedCb final : public CbService {
public:
    explicit SimulatedCb(AdSimulator& simulator) : simulator_(simulator) {}

    bool isInitialized() const override { return initialized_; }
    void start(std::string_view appId, std::string_view appSignature) override;
    void cacheInterstitial(CbLocation location) override;
    bool hasInterstitial(CbLocation location) const override;
    void showInterstitial(CbLocation location) override;
    void setDidCloseInterstitial(std::function<void(CbLocation)> listener) override {
        didClose_ = std::move(listener);
    }

private:
    enum class Stage { Empty, Loading, Ready };
    static std::size_t slot(CbLocation location) { return static_cast<std::size_t>(location); }

    AdSimulator& simulator_;
    std::array<Stage, 3> stages_{};
    std::function<void(CbLocation)> didClose_;
    bool initialized_ = false;
};
