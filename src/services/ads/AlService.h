#pragma once
// The client of the AL advert network: given the game's service key (86 letters, digits, "-" and
// "_") and started, it preloads and shows interstitials and rewarded videos. Its notices are texts
// ("LOADEDREWARDED", "HIDDENREWARDED", ...) sent by name to a scene object: each is handed to the
// operation "onAlEventReceived" of that object's components, on the main thread in later frames.

#include <string>
#include <string_view>

class AlService {
public:
    /// The operation that receives the event texts.
    static constexpr std::string_view kEventOperation = "onAlEventReceived";

    virtual ~AlService() = default;

    virtual void setSdkKey(std::string_view key) = 0;
    virtual void initializeSdk() = 0;
    /// The name of the scene object that receives the events.
    virtual void setEventReceiver(std::string_view objectName) = 0;

    virtual bool hasPreloadedInterstitial() const = 0;
    virtual void preloadInterstitial() = 0;
    virtual void showInterstitial() = 0;

    virtual bool isRewardedReady() const = 0;
    virtual void loadRewarded() = 0;
    virtual void showRewarded() = 0;

    static bool hasKeyForm(std::string_view key);
};
