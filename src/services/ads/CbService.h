#pragma once
// The client of the CB advert network: started with the game's application identifier (24
// hexadecimal digits) and signature (40), it caches and shows interstitials at named locations of
// the game's flow, and tells when one has closed.

#include <functional>
#include <string_view>

/// The locations of CB interstitials.
enum class CbLocation { Startup, Pause, LevelComplete };

class CbService {
public:
    virtual ~CbService() = default;

    virtual bool isInitialized() const = 0;
    virtual void start(std::string_view appId, std::string_view appSignature) = 0;
    virtual void cacheInterstitial(CbLocation location) = 0;
    virtual bool hasInterstitial(CbLocation location) const = 0;
    virtual void showInterstitial(CbLocation location) = 0;
    /// The listener of the closing of an interstitial (replaces the previous one).
    virtual void setDidCloseInterstitial(std::function<void(CbLocation)> listener) = 0;

    /// The location's name as the network writes it ("Startup", "Pause", "Level Complete").
    static std::string_view locationName(CbLocation location);
    static bool hasAppIdForm(std::string_view appId);
    static bool hasSignatureForm(std::string_view appSignature);
};
