/*
 * Runs the AM client and turns the notices of its rewarded video into sound changes and a delayed
 * reward. SetTesting comes first and needs the identifiers already in the static fields, because
 * the client start and both requests read them there. A rewarded video then goes round in a loop:
 * it is requested, shown with the sound off, and on closing replaced by a new request. The
 * interstitial and the identifiers are shared by every copy of the component, while the rewarded
 * video and the reward callback belong to one object, reached through the instance slot.
 */
#include "ads/AmScript.h"

#include "core/CoreState.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "services/ads/AdServices.h"

#include <utility>

engine::InstanceSlot<AmScript> AmScript::instance;
std::shared_ptr<AmInterstitial> AmScript::interstitial;
std::string AmScript::amAppId;
std::string AmScript::amInterstitialUnitId;
std::string AmScript::amRewardedUnitId;
std::string AmScript::testDeviceId;

// Their rows in the table of process-wide state (core/CoreState.h).
struct AmScript::StateRows {
    CoreState::StartValue<engine::InstanceSlot<AmScript>> instance{"AmScript::instance", AmScript::instance};
    // This row needs its own function because it holds a shared pointer: the reset gives up this
    // class's share, and the advert lives on if someone else still holds it.
    CoreState::ResetBy interstitial{"AmScript::interstitial", [] { AmScript::interstitial.reset(); }};
    CoreState::StartValue<std::string> appId{"AmScript::amAppId", AmScript::amAppId};
    CoreState::StartValue<std::string> interstitialUnit{"AmScript::amInterstitialUnitId",
                                                        AmScript::amInterstitialUnitId};
    CoreState::StartValue<std::string> rewardedUnit{"AmScript::amRewardedUnitId", AmScript::amRewardedUnitId};
    CoreState::StartValue<std::string> testDevice{"AmScript::testDeviceId", AmScript::testDeviceId};
};

namespace {
// Defined below the static fields on purpose: within one source file, objects are constructed in
// order of definition, so the fields exist before the rows take references to them.
AmScript::StateRows stateRows;

const engine::ComponentType<AmScript> registration("AmScript");

// The reward comes this long after the notice, in game time.
constexpr double kRewardDelaySeconds = 0.2;
}  // namespace

void AmScript::resetStatics() { CoreState::resetOwner("AmScript"); }

// First wins: the first scene is made again on every return to the menu, and its copy of the advert
// objects goes at once; taking its place would leave the slot empty once it is gone.
void AmScript::onCreate() { instance.claimFirst(this); }

void AmScript::onDestroy() { instance.release(this); }

// The argument is ignored. Without advert services the client start is skipped and both requests
// return early, so the call does nothing.
void AmScript::SetTesting(bool /*testing*/) {
    // The identifiers were handed over by PluginsIdSetter.
    if (AdServices* services = AdServices::current()) services->am().initialize(amAppId);
    RequestInterstitial();
    RequestRewardBasedVideo();
}

AmRequest AmScript::CreateAdRequest() const {
    AmRequest request;
    // With no test device the list stays empty, instead of holding one empty identifier.
    if (!testDeviceId.empty()) request.testDevices.push_back(testDeviceId);
    return request;
}

void AmScript::RequestInterstitial() {
    AdServices* services = AdServices::current();
    if (!services) return;
    // The assignment drops this class's share of the previous interstitial. A non-null pointer
    // means requested, not loaded.
    interstitial = services->am().createInterstitial(amInterstitialUnitId);
    interstitial->load(CreateAdRequest());
}

void AmScript::RequestRewardBasedVideo() {
    AdServices* services = AdServices::current();
    if (!services) return;
    reward = services->am().createRewardedAd(amRewardedUnitId);
    // The callbacks keep a handle, not a bare pointer, since a notice can come after this object
    // is gone; get() then yields null and the notice is dropped.
    engine::Handle<AmScript> self(this);
    auto to = [self](void (AmScript::*handler)()) {
        return [self, handler] {
            if (AmScript* s = self.get()) (s->*handler)();
        };
    };
    auto withMessage = [self](void (AmScript::*handler)(const std::string&)) {
        return [self, handler](const std::string& message) {
            if (AmScript* s = self.get()) (s->*handler)(message);
        };
    };
    // Subscribing comes before load, so that no notice of the load can arrive without a handler.
    reward->subscribe({.loaded = to(&AmScript::HandleRewardedAdLoaded),
                       .failedToLoad = withMessage(&AmScript::HandleRewardedAdFailedToLoad),
                       .opening = to(&AmScript::HandleRewardedAdOpening),
                       .failedToShow = withMessage(&AmScript::HandleRewardedAdFailedToShow),
                       .userEarnedReward = to(&AmScript::HandleUserEarnedReward),
                       .closed = to(&AmScript::HandleRewardedAdClosed)});
    reward->load(CreateAdRequest());
}

void AmScript::ShowRewardBasedVideo() {
    AmScript* self = instance.get();
    // Not ready means leaving before the sound is touched; muting first would leave the game
    // silent with no notice to bring the sound back.
    if (!self || !self->reward || !self->reward->isLoaded()) {
        engine::log::error("Reward based video ad is not ready yet.");
        return;
    }
    // The sound returns in HandleRewardedAdClosed or HandleRewardedAdFailedToShow, so both must
    // keep setting the volume.
    engine::Audio::setMasterVolume(0.0f);
    self->reward->show();
}

void AmScript::HandleRewardedAdLoaded() { engine::log::info("HandleRewardedAdLoaded event received"); }

void AmScript::HandleRewardedAdFailedToLoad(const std::string& message) {
    engine::log::info("HandleRewardedAdFailedToLoad event received with message: {}", message);
}

void AmScript::HandleRewardedAdOpening() { engine::log::info("HandleRewardedAdOpening event received"); }

void AmScript::HandleRewardedAdFailedToShow(const std::string& message) {
    engine::log::info("HandleRewardedAdFailedToShow event received with message: {}", message);
    // A video that never played must not leave the game silent (the close notice may not come).
    engine::Audio::setMasterVolume(1.0f);
}

// The wait starts with the earned notice, not with the closing, so the reward does not depend on
// which of the two comes first.
void AmScript::HandleUserEarnedReward() { startAction(RewardPlayer()); }

void AmScript::HandleRewardedAdClosed() {
    engine::log::error("t0");
    engine::log::info("HandleRewardedAdClosed event received");
    engine::log::error("t1");
    // Asks for the next video straight away, so that one is on its way before the player wants it.
    RequestRewardBasedVideo();
    engine::log::error("t2");
    engine::Audio::setMasterVolume(1.0f);
    engine::log::error("t3");
    engine::log::error("t4");
}

engine::Task AmScript::RewardPlayer() {
    co_await engine::waitGameSeconds(kRewardDelaySeconds);
    // The callback is read after the wait, so one set during the 0.2 s is the one called. It stays
    // set afterwards.
    if (rewardHandBack_) rewardHandBack_();
}
