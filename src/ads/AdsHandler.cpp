/*
 * Chooses and shows adverts at four points of the game and pays for rewarded videos once per
 * request. Each placement reads its switch and counter from the preferences, then runs a chain of
 * Show calls joined by ||, which stops at the first source that shows something; the network
 * sources passed over ask for an advert on the way, for a later call. A rewarded request gets its
 * number from requests_, the source that shows it keeps that number, and payReward pays only if it
 * still equals outstanding_. InitCaching needs onCreate to have run, because it tests the
 * reachability set there.
 */
#include "ads/AdsHandler.h"

#include "ads/AmScript.h"
#include "ads/CustomeAdDownloader.h"
#include "core/CoreState.h"
#include "core/RemotePorts.h"
#include "core/SharedPreferences.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "services/ads/AdServices.h"

#include <limits>
#include <utility>

engine::InstanceSlot<AdsHandler> AdsHandler::Instance;

namespace {
// Its row in the table of process-wide state (core/CoreState.h).
CoreState::StartValue resetInstance{"AdsHandler::Instance", AdsHandler::Instance};

const engine::ComponentType<AdsHandler> registration("AdsHandler", [](auto& t) {
    t.op("ShowStartupAds", &AdsHandler::ShowStartupAds)
        .op("ShowAdsAtPause", &AdsHandler::ShowAdsAtPause)
        .op("ShowAdsAtGameWin", &AdsHandler::ShowAdsAtGameWin)
        .op("ShowAdsAtGameOver", &AdsHandler::ShowAdsAtGameOver)
        .op("RewardPlayer", &AdsHandler::RewardPlayer)
        .op("InitCaching", &AdsHandler::InitCaching)
        .op("onAlEventReceived", &AdsHandler::onAlEventReceived);
});

// The object that carries the handler, to which AL sends its events by name.
constexpr std::string_view kPluginManager = "PluginManager";

AdServices* networks() { return AdServices::current(); }

const char* trueFalse(bool value) { return value ? "True" : "False"; }

// A stored counter plus one (a damaged store's largest value goes round to 0, never past it).
int next(int counter) { return counter == std::numeric_limits<int>::max() ? 0 : counter + 1; }

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}
}  // namespace

void AdsHandler::onCreate() {
    // Only the first handler gets the slot. A later copy destroys its object and returns at once,
    // so it keeps no object across loads and reads no reachability.
    if (!Instance.claimFirst(this)) {
        object().world().destroy(&object());
        return;
    }
    object().root().setKeepAcrossLoads(true);
    // The networks' own reachability: the simulated ones are local, so they count as reachable
    // unless the simulation is offline.
    AdServices* services = networks();
    // Read once, here. InitCaching relies on it, so a network that becomes reachable later does
    // not start the preparation.
    internetAwailable = services && services->networkReachable();
}

void AdsHandler::onDestroy() {
    // A copy that lost the claim comes through here too, and must not release the slot or unhook
    // the first handler's listener.
    if (Instance.get() != this) return;
    Instance.release(this);
    if (AdServices* services = networks(); services && services->ua().listener() == this)
        services->ua().setListener(nullptr);
}

// ---- The placements -------------------------------------------------------------------------------

void AdsHandler::ShowStartupAds() {
    engine::PreferenceStore& prefs = engine::prefs();
    if (prefs.getString("ThisisFirstGame", "") != "true") {
        prefs.setString("ThisisFirstGame", "true");  // the first call of an installation shows nothing
        prefs.flush();
        return;
    }
    const int variant = prefs.getInt(SharedPreferences::AdsPrefAtStart, 0);
    const int on = prefs.getInt(SharedPreferences::StartupAds, 1);
    engine::log::error("show popup ads is {}", on);
    if (on != 1) {
        // The counter moves even while the switch is off: from 0, one such call stores 1, and the
        // next call with the switch on takes the order that ends with CB.
        prefs.setInt(SharedPreferences::AdsPrefAtStart, next(variant));
        prefs.flush();
        return;
    }
    bool shown = false;
    // The two orders alternate: 0 ends with the house advert and stores 1, any other value ends
    // with CB and stores 0. The stored value changes even when nothing was shown.
    if (variant != 0) {
        shown = ShowAmInterstitial() || ShowUaAds(0) || ShowUaAds(3) || ShowUaWin() ||
                ShowCbInt(CbLocation::Startup);
        prefs.setInt(SharedPreferences::AdsPrefAtStart, 0);
    } else {
        shown = ShowAmInterstitial() || ShowUaAds(0) || ShowUaAds(3) || ShowUaWin() || ShowCustomAd();
        prefs.setInt(SharedPreferences::AdsPrefAtStart, 1);
    }
    prefs.flush();
    if (!shown) engine::log::info("No advert to show at start-up");
}

void AdsHandler::ShowAdsAtPause() {
    engine::PreferenceStore& prefs = engine::prefs();
    const int on = prefs.getInt(SharedPreferences::PauseAds, 1);
    engine::log::error("show pause ads is {}", on);
    if (on != 1) return;  // the pause counter does not move
    const int counted = prefs.getInt(SharedPreferences::PauseAdsCounter, 0);
    // Compared with 0 and not with 1, because a negative odd value leaves -1. A stored 0 shows
    // nothing and becomes 1; 1 runs a chain and becomes 2. The largest int is odd and goes round
    // to 0, so the alternation holds there as well.
    if (counted % 2 != 0) {  // the second, fourth, ... counted pause
        bool shown = false;
        // AdsPrefAtPause flips only on pauses that run a chain. The second order adds CB just
        // before the house advert.
        if (prefs.getInt(SharedPreferences::AdsPrefAtPause, 0) == 0) {
            shown = ShowAmInterstitial() || ShowUaAds(2) || ShowUaAds(3) || ShowUaWin() || ShowCustomAd();
            prefs.setInt(SharedPreferences::AdsPrefAtPause, 1);
        } else {
            shown = ShowAmInterstitial() || ShowUaAds(2) || ShowUaAds(3) || ShowUaWin() ||
                    ShowCbInt(CbLocation::Pause) || ShowCustomAd();
            prefs.setInt(SharedPreferences::AdsPrefAtPause, 0);
        }
        if (!shown) engine::log::info("No advert to show at the pause");
    }
    prefs.setInt(SharedPreferences::PauseAdsCounter, next(counted));
    prefs.flush();
}

void AdsHandler::ShowAdsAtGameOver() {
    engine::PreferenceStore& prefs = engine::prefs();
    // The default is 0 here, while the other three placements use 1: with no stored switch, a lost
    // match shows no advert.
    const int on = prefs.getInt(SharedPreferences::GameLoseAds, 0);
    engine::log::error("show lose ads is {}", on);
    if (on != 1) return;
    bool shown = false;
    // Both orders hold the same sources; a non-zero counter puts the house advert and AL ahead of
    // UA placements 4 and 5.
    if (prefs.getInt(SharedPreferences::GameLoosAdsCounter, 0) != 0) {
        engine::log::error("in function lose 2");
        shown = ShowAmInterstitial() || ShowUaAds(3) || ShowCustomAd() || ShowAlAds() || ShowUaWin();
        prefs.setInt(SharedPreferences::GameLoosAdsCounter, 0);
    } else {
        engine::log::error("in function lose 1");
        shown = ShowAmInterstitial() || ShowUaAds(3) || ShowUaWin() || ShowCustomAd() || ShowAlAds();
        prefs.setInt(SharedPreferences::GameLoosAdsCounter, 1);
    }
    prefs.flush();
    if (!shown) engine::log::info("No advert to show after the lost match");
}

void AdsHandler::ShowAdsAtGameWin() {
    engine::PreferenceStore& prefs = engine::prefs();
    const int on = prefs.getInt(SharedPreferences::GameWinAds, 1);
    engine::log::error("show win ads is {}", on);
    if (on != 1) return;
    const int variant = prefs.getInt(SharedPreferences::AdsPrefAtEnd, 1);
    bool shown = false;
    // 1 and 2 alternate, starting from 1. In variant 2 CB comes straight after AM and AL is left
    // out; in variant 1 CB and AL come last.
    if (variant == 2) {
        engine::log::error("in function win 2");
        shown = ShowAmInterstitial() || ShowCbInt(CbLocation::LevelComplete) || ShowUaAds(3) || ShowUaWin() ||
                ShowCustomAd();
        prefs.setInt(SharedPreferences::AdsPrefAtEnd, 1);
    } else if (variant == 1) {
        engine::log::error("in function win 1");
        shown = ShowAmInterstitial() || ShowUaAds(3) || ShowUaWin() || ShowCustomAd() ||
                ShowCbInt(CbLocation::LevelComplete) || ShowAlAds();
        prefs.setInt(SharedPreferences::AdsPrefAtEnd, 2);
    } else {
        prefs.setInt(SharedPreferences::AdsPrefAtEnd, variant);  // any other value shows nothing, ever
        prefs.flush();
        return;
    }
    prefs.flush();
    if (!shown) engine::log::info("No advert to show after the won match");
}

// ---- Rewarded videos ------------------------------------------------------------------------------

void AdsHandler::ShowRewardedAds(std::function<void()> action, std::function<void()> noVideo) {
    rewardedCallBack = std::move(action);
    // Raised before the chain runs, because each source stores or captures requests_ as the number
    // of the video it shows.
    const std::uint64_t request = ++requests_;
    const bool shown = ShowRewardAmAds() || ShowRewardedUaAds() || ShowAlRewardedAds();
    engine::PreferenceStore& prefs = engine::prefs();
    // The comparison flips the counter between 0 and 1, whether or not a video was shown.
    prefs.setInt(SharedPreferences::RewardedAdsCounter,
                 prefs.getInt(SharedPreferences::RewardedAdsCounter, 0) == 0);
    prefs.flush();
    // The callback of an earlier request has been replaced by now, so that request must no longer
    // pay. If request 3 is still on show when request 4 is made, this becomes 4, or 0 when nothing
    // was shown, and a notice carrying 3 is refused.
    outstanding_ = shown ? request : 0;
    if (!shown) {
        engine::log::info("No rewarded video is available right now");
        if (noVideo) noVideo();
    }
}

// Passes outstanding_ itself, so it pays whichever request is waiting; when none is, the 0 is
// refused in payReward.
void AdsHandler::RewardPlayer() { payReward(outstanding_); }

void AdsHandler::payReward(std::uint64_t request) {
    // A reward pays once per request: a second notice for the same video, or one with no request
    // waiting, pays nothing.
    if (request == 0 || request != outstanding_) {
        engine::log::info("A reward notice with no rewarded request waiting: nothing is paid");
        return;
    }
    // Cleared before the callback runs, so that a second notice arriving during it is refused.
    outstanding_ = 0;
    if (rewardedCallBack) rewardedCallBack();
}

// ---- Start-up -------------------------------------------------------------------------------------

void AdsHandler::InitCaching() {
    AdServices* services = networks();
    if (!internetAwailable || !services) return;
    CacheUaAds();
    // Set before the preload below, so that the events of that load already have a receiver.
    services->al().setEventReceiver(kPluginManager);
    CacheAlAds();
    CacheCbInt(CbLocation::Startup);
    // The callback stays with CB after this call returns, so it holds a Handle and not this: once
    // the handler is gone, get() gives null and the notice is dropped.
    engine::Handle<AdsHandler> self(this);
    services->cb().setDidCloseInterstitial([self](CbLocation location) {
        if (AdsHandler* handler = self.get()) handler->didCloseInterstitial(location);
    });
    CacheAmInterstitial();
}

// ---- Preparing ------------------------------------------------------------------------------------

void AdsHandler::CacheUaAds() {
    AdServices* services = networks();
    if (!services) return;
    UaService& ua = services->ua();
    if (ua.isSupported()) {
        // The listener goes in first, so that notices raised by initialize can reach this handler.
        // Both calls are repeated whenever a UA source has to prepare again, not just at start-up.
        ua.setListener(this);
        ua.initialize(identifiers.uaAdID.empty() ? identifiers.kUaAdID : identifiers.uaAdID, false);
    } else {
        engine::log::error("Platform not supported : {} {}", trueFalse(ua.isSupported()),
                           trueFalse(ua.isInitialized()));
    }
}

void AdsHandler::CacheAlAds() {
    if (AdServices* services = networks(); services && !services->al().hasPreloadedInterstitial())
        services->al().preloadInterstitial();
}

void AdsHandler::CacheCbInt(CbLocation location) {
    AdServices* services = networks();
    if (!services) return;
    CbService& cb = services->cb();
    // CB is started on first need, and only with an app key. Without a key nothing is cached
    // unless CB is already initialised.
    if (!cb.isInitialized() && !identifiers.kCBAppkey.empty())
        cb.start(identifiers.kCBAppkey, identifiers.kCBSigKey);
    if (cb.isInitialized()) cb.cacheInterstitial(location);
}

void AdsHandler::didCloseInterstitial(CbLocation location) { CacheCbInt(location); }

void AdsHandler::CacheAmInterstitial() {
    if (remotelinks::blockAds()) return;
    if (AmScript* am = AmScript::instance.get()) am->RequestInterstitial();
}

void AdsHandler::CacheAmRewarded() {
    if (remotelinks::blockAds()) return;
    AmScript* am = AmScript::instance.get();
    if (!am || (am->reward && am->reward->isLoaded())) return;
    am->RequestRewardBasedVideo();
}

// InitCaching prepares no AL rewarded video. The first load comes from ShowAlRewardedAds finding
// none ready, later ones also from a video that closed or failed.
void AdsHandler::CacheAlRewardedAds() {
    AdServices* services = networks();
    if (!services || services->al().isRewardedReady()) return;
    services->al().setEventReceiver(kPluginManager);
    services->al().loadRewarded();
}

// ---- The sources ----------------------------------------------------------------------------------

bool AdsHandler::ShowAmInterstitial() {
    if (remotelinks::blockAds()) return false;
    if (AmScript::interstitial && AmScript::interstitial->isLoaded()) {
        AmScript::interstitial->show();
        CacheAmInterstitial();
        return true;
    }
    CacheAmInterstitial();
    return false;
}

bool AdsHandler::ShowUaAds(int placement) {
    AdServices* services = networks();
    // placement is an index into pStrings, 0 to 5; any other number counts as nothing shown.
    if (!services || placement < 0 || placement >= static_cast<int>(pStrings.size())) return false;
    UaService& ua = services->ua();
    const std::string& name = pStrings[static_cast<std::size_t>(placement)];
    engine::log::error("Placement:= {} is {}", name, UaService::stateName(ua.placementState(name)));
    if (ua.isReady(name)) {
        ua.show(name);
        CacheUaAds();
        return true;
    }
    CacheUaAds();
    return false;
}

bool AdsHandler::ShowUaWin() { return ShowUaAds(4) || ShowUaAds(5); }

bool AdsHandler::ShowCbInt(CbLocation location) {
    AdServices* services = networks();
    // After a show, the next advert for this location is cached when this one closes, through the
    // callback set in InitCaching; here only a miss caches.
    if (services && services->cb().hasInterstitial(location)) {
        services->cb().showInterstitial(location);
        return true;
    }
    CacheCbInt(location);
    return false;
}

bool AdsHandler::ShowAlAds() {
    AdServices* services = networks();
    if (services && services->al().hasPreloadedInterstitial()) {
        // Mutes the game while the advert plays. The HIDDEN or DISPLAYFAILED event in
        // onAlEventReceived brings the sound back, so those branches must keep doing so.
        engine::Audio::setMasterVolume(0.0f);
        services->al().showInterstitial();
        return true;
    }
    CacheAlAds();
    return false;
}

bool AdsHandler::ShowCustomAd() {
    if (!CustomeAdDownloader::IsCustomAdReady()) return false;
    CustomeAdDownloader::ShowCustomAd();
    // The next house advert is prepared only after one was shown; a miss returns above without
    // preparing anything.
    if (CustomeAdDownloader* downloader = CustomeAdDownloader::instance.get()) downloader->prepareNext();
    return true;
}

bool AdsHandler::ShowRewardAmAds() {
    if (remotelinks::blockAds()) return false;
    AmScript* am = AmScript::instance.get();
    if (am && am->reward && am->reward->isLoaded()) {
        engine::Handle<AdsHandler> self(this);
        // The number is captured by value, so a reward that arrives after a newer request still
        // carries its own number and is refused. It is handed over before the video starts.
        am->handRewardTo([self, request = requests_] {
            if (AdsHandler* handler = self.get()) handler->payReward(request);
        });
        AmScript::ShowRewardBasedVideo();
        return true;
    }
    CacheAmRewarded();
    return false;
}

bool AdsHandler::ShowRewardedUaAds() {
    AdServices* services = networks();
    if (!services) return false;
    UaService& ua = services->ua();
    const std::string& name = pStrings[1];
    engine::log::error("Placement:= {} is {}", name, UaService::stateName(ua.placementState(name)));
    if (ua.isReady(name)) {
        // Stored before show, so that a notice raised by the video finds its number.
        uaVideoRequest_ = requests_;
        ua.show(name);
        return true;
    }
    CacheUaAds();
    return false;
}

bool AdsHandler::ShowAlRewardedAds() {
    AdServices* services = networks();
    if (!services) return false;
    if (!services->al().isRewardedReady()) {
        CacheAlRewardedAds();
        return false;
    }
    engine::Audio::setMasterVolume(0.0f);
    alVideoRequest_ = requests_;
    services->al().showRewarded();
    return true;
}

// ---- Notices --------------------------------------------------------------------------------------

void AdsHandler::OnUaReady(const std::string& placementId) {
    engine::log::info("UA: {} is ready", placementId);
}

void AdsHandler::OnUaDidError(const std::string& message) { engine::log::info("UA: {}", message); }

void AdsHandler::OnUaDidStart(const std::string& placementId) {
    engine::log::info("UA: {} started", placementId);
}

void AdsHandler::OnUaDidFinish(const std::string& placementId, UaShowResult showResult) {
    const bool rewardedVideo = placementId == pStrings[1];
    if (showResult == UaShowResult::Finished) {
        engine::log::info("-- Ad Finished. Rewarding player...");
        if (rewardedVideo) {
            // exchange empties the number as it reads it, so a repeated finish notice passes 0 and
            // pays nothing.
            payReward(std::exchange(uaVideoRequest_, 0));
            CacheUaAds();
        }
        return;
    }
    engine::log::info(showResult == UaShowResult::Skipped ? "-- Ad Skipped" : "-- Ad failed");
    // The video's request ends without a reward.
    if (rewardedVideo && std::exchange(uaVideoRequest_, 0) == outstanding_) outstanding_ = 0;
}

void AdsHandler::onAlEventReceived(std::string ev) {
    // Each test looks for a part of the text, so their order matters: HIDDEN also occurs in
    // HIDDENREWARDED, and if it were tested first a closed rewarded video would never pay. An
    // approval is only logged, since payment waits for the video to close.
    if (contains(ev, "REWARDAPPROVED")) {
        engine::log::info("give reward");
    } else if (contains(ev, "LOADEDREWARDED")) {
        engine::log::info("A rewarded video was successfully loaded.");
    } else if (contains(ev, "LOADREWARDEDFAILED")) {
        engine::log::info("A rewarded video failed to load.");
    } else if (contains(ev, "HIDDENREWARDED")) {
        payReward(std::exchange(alVideoRequest_, 0));  // closed: paid whether or not AL approved it
        engine::Audio::setMasterVolume(1.0f);
        CacheAlRewardedAds();
    } else if (contains(ev, "HIDDEN")) {
        engine::Audio::setMasterVolume(1.0f);
    } else if (contains(ev, "DISPLAYFAILED")) {
        // Nothing showed: the game's sound comes back, and a failed video's request ends unpaid.
        engine::Audio::setMasterVolume(1.0f);
        if (contains(ev, "REWARDED")) {
            // If video 3 fails after request 4 has taken over, 3 differs from outstanding_ and
            // request 4 keeps waiting.
            if (std::exchange(alVideoRequest_, 0) == outstanding_) outstanding_ = 0;
            CacheAlRewardedAds();
        }
    }
}
