#pragma once
// The identifiers of the four advert networks, and the start of their services. Every identifier
// comes from the settings (assets/settings.json; none is built into the code) and is checked for
// its network's form when read: a malformed one is logged, left empty, and its network stays off.
// The "k" fields are the built-in copies the Part's start-up uses (UA falls back to `kUaAdID`,
// CB always starts with `kCBAppkey` and `kCBSigKey`); they hold the same settings.
//
// When created (first wins, kept across scene loads): keeps the screen awake, reads the
// identifiers, starts CB and stores `packageURL` under "packageURL". Before its first frame: starts
// AL, sets AM up (AmScript) and lets the advert handler prepare the networks (InitCaching).

#include "engine/core/Component.h"
#include "engine/core/Instance.h"

#include <string>
#include <string_view>

class PluginsIdSetter : public engine::Behaviour {
public:
    static engine::InstanceSlot<PluginsIdSetter> Instance;

    std::string uaAdID;            // UA game: 7 digits
    std::string amAppID;           // AM application: the prefix, 16 digits, "~", 10 digits
    std::string amInterstitialID;  // AM interstitial unit: the same with "/"
    std::string amRewardedID;      // AM rewarded unit
    std::string alSDKKey;          // AL service key: 86 letters, digits, "-" and "_"
    std::string cBAppkey;          // CB application: 24 hexadecimal digits
    std::string cBSigKey;          // CB signature: 40 hexadecimal digits
    std::string kUaAdID, kamAppID, kAmInterstitialID, kamRewardedID, kAlID, kCBAppkey, kCBSigKey;
    std::string packageURL;  // the game's page in the app store

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

    /// An identifier setting checked for its form: the value, or "" (logged) when it is missing or
    /// malformed.
    static std::string readIdentifier(std::string_view setting);
};
