#pragma once
// The client of the AM advert network: started with the game's application identifier, it hands
// out interstitials and rewarded videos of the game's advert units. Identifiers have the network's
// form: its fixed prefix, a 16-digit publisher number, then "~" (an application) or "/" (an advert
// unit) and a 10-digit number.

#include "services/ads/AmInterstitial.h"
#include "services/ads/AmRewardedAd.h"

#include <memory>
#include <string_view>

class AmService {
public:
    /// The fixed prefix of every AM identifier.
    static constexpr std::string_view kIdentifierPrefix = "am-network-";

    virtual ~AmService() = default;

    /// Starts the client; it does not wait for the network to answer.
    virtual void initialize(std::string_view appId) = 0;
    virtual std::shared_ptr<AmInterstitial> createInterstitial(std::string_view unitId) = 0;
    virtual std::shared_ptr<AmRewardedAd> createRewardedAd(std::string_view unitId) = 0;

    /// Whether `text` has the form of an application identifier (`separator` '~') or of an advert
    /// unit ('/').
    static bool hasIdentifierForm(std::string_view text, char separator);
    /// Whether `text` has the form of a test device: 32 hexadecimal digits.
    static bool hasTestDeviceForm(std::string_view text);
};
