#pragma once
// One AM interstitial of an advert unit, as the AM client hands it out: load it once, ask whether it
// is loaded, show it once. A shown interstitial is used up; the game makes a new one for the next.

#include "services/ads/AmRequest.h"

class AmInterstitial {
public:
    virtual ~AmInterstitial() = default;

    virtual void load(const AmRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    /// Shows it over the game (only when loaded; otherwise nothing happens).
    virtual void show() = 0;
};
