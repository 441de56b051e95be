#pragma once
// One AM rewarded video of an advert unit: load it once, ask whether it is loaded, show it once, and
// hear its six notices (delivered on the main thread in later frames). A shown video is used up.

#include "services/ads/AmRequest.h"

#include <functional>
#include <string>

class AmRewardedAd {
public:
    struct Notices {
        std::function<void()> loaded;
        std::function<void(const std::string& message)> failedToLoad;
        std::function<void()> opening;
        std::function<void(const std::string& message)> failedToShow;
        std::function<void()> userEarnedReward;
        std::function<void()> closed;
    };

    virtual ~AmRewardedAd() = default;

    /// Replaces the listeners of its notices.
    virtual void subscribe(Notices notices) = 0;
    virtual void load(const AmRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    /// Shows it over the game (only when loaded; otherwise a failed-to-show notice follows).
    virtual void show() = 0;
};
