#pragma once
// The adverts module's side of the placement points (core/AdvertPorts): each one goes to the
// advert handler on "PluginManager" when it exists. Installed at process start.

#include "core/AdvertPorts.h"

class AdvertPortsAdapter final : public AdvertPorts {
public:
    void showAtStart() override;
    void showAtPause() override;
    void showAtWin() override;
    void showAtLoss() override;
    void showRewarded(std::function<void()> reward, std::function<void()> noVideo) override;
};
