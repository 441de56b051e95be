// The advert placement policy against networks whose answers the test sets: the cascade of every
// placement and variant (which sources are asked, in which order, which one ends it) and the
// counters after it, the switches and first-run rules, the country block, and the rewarded videos
// with each network's hand-back, paid once per request.
#include "ads/AdsHandler.h"
#include "ads/AmScript.h"
#include "ads/CustomAdPopup.h"
#include "ads/CustomeAdDownloader.h"
#include "ads/FakeAdNetworks.h"
#include "core/RemotePorts.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/Settings.h"
#include "engine/render/Sprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The country block, as the remote settings would answer it.
class BlockSwitch final : public RemotePorts {
public:
    // Read at the moment of each question, so a test can switch the block on after the fixture has
    // prepared its adverts.
    bool blocked = false;
    bool blockAds() const override { return blocked; }
};

using Placement = void (*)(AdsHandler&);  // a placement point of the handler

// Builds a handler with its companion components on one object, over fake networks that share one
// journal. A test chooses who has an advert with onlyReady(), calls a placement, then reads
// asked() and shown(). The house advert is no network: its readiness lives in the downloader's
// image and its show in the pop-up's active state, so the helpers treat it apart from the journal.
class AdsHandlerTest : public ::testing::Test {
protected:
    engine::Engine engine{engine::Engine::Options{1.0 / 60.0, 8}};
    engine::PreferenceStore& prefs = engine.preferences();
    AdJournal journal;
    AdServices* services = nullptr;
    BlockSwitch block;
    AdsHandler* handler = nullptr;
    AmScript* am = nullptr;
    CustomeAdDownloader* house = nullptr;
    engine::SceneObject* housePopup = nullptr;

    // The order matters: the modules and the remote port are in place before the components that
    // may look for them, and the handler has its identifiers before InitCaching() runs. The
    // journal is emptied last, so whatever the preparation wrote there does not count as part of a
    // test.
    AdsHandlerTest() {
        engine::Settings::clear();  // no house-advert address: nothing is fetched
        engine.addModule(engine::Audio::makeSilent());
        services = static_cast<AdServices*>(&engine.addModule(makeFakeAdServices(journal)));
        RemotePorts::slot.plug(&block);
        engine::SceneObject* manager = engine.world().createObject("PluginManager");
        housePopup = engine.world().createObject("CustomAdPopup", manager);
        housePopup->setActive(false);
        handler = manager->addComponent<AdsHandler>();
        am = manager->addComponent<AmScript>();
        house = manager->addComponent<CustomeAdDownloader>();
        manager->addComponent<CustomAdPopup>()->custAdPopup = housePopup;
        am->SetTesting(false);
        handler->identifiers = {"1234567", "1234567", std::string(24, 'a'), std::string(40, 'b')};
        handler->InitCaching();
        journal.lines.clear();
    }
    // The slot holds a pointer to this fixture's `block`, which would dangle in the next test if
    // it stayed plugged in.
    ~AdsHandlerTest() override { RemotePorts::slot.reset(); }

    FakeAm& fakeAm() { return static_cast<FakeAm&>(services->am()); }
    FakeCb& fakeCb() { return static_cast<FakeCb&>(services->cb()); }
    FakeAl& fakeAl() { return static_cast<FakeAl&>(services->al()); }

    /// Makes `source` the one that has an advert ("House": a prepared house advert).
    void onlyReady(const std::string& source) {
        // Clears both kinds of readiness first, so an earlier choice never lingers; an empty
        // `source` then leaves nobody with an advert.
        journal.ready.clear();
        house->customImage.reset();
        if (source == "House")
            house->customImage = engine::Sprite::fromPixels(2, 2, std::vector<engine::Color32>(4));
        else if (!source.empty())
            journal.ready.insert(source);
    }
    /// The questions asked (the shows left out; a source that asks again before it asks its network
    /// for the next advert counts once).
    std::vector<std::string> asked() const {
        // Drops a question that equals the last one kept: "AM", "AM", "show AM" gives just "AM".
        // The same source asked again after a different one is kept, so a wrong order still shows.
        std::vector<std::string> out;
        for (const std::string& l : journal.lines)
            if (l.rfind("show ", 0) != 0 && (out.empty() || out.back() != l)) out.push_back(l);
        return out;
    }
    // Takes the network shows in journal order, cutting the five characters of "show ". The house
    // advert comes last whatever the real order was, because an open pop-up carries no position.
    std::vector<std::string> shown() const {
        std::vector<std::string> out;
        for (const std::string& l : journal.lines)
            if (l.rfind("show ", 0) == 0) out.push_back(l.substr(5));
        if (housePopup->activeSelf()) out.push_back("House");
        return out;
    }
    // Leaves the preferences and the readiness alone, so counters carry on from one call to the
    // next within a test.
    void reset() {
        journal.lines.clear();
        housePopup->setActive(false);
    }
};

// ---- The cascades ---------------------------------------------------------------------------------

struct CascadeCase {
    // One placement call with a known starting state. `order` lists the sources as if none had an
    // advert, which is the longest way through the cascade.
    const char* name;
    Placement placement;
    std::vector<std::pair<const char*, int>> stored;  // the switches and counters before the call
    std::vector<std::string> order;                   // the sources in cascade order
    const char* counter;                              // the variant or counter the placement moves
    int counterAfter;
};

// The stored numbers choose the order and, for a pause, whether there is a cascade at all.
// PauseAdsCounter 1 becomes 2 and 3 becomes 4, and the even result lets the cascade run. The
// variants then alternate: 0 and 1 swap at start-up, pause and defeat, while a won match swaps 1
// and 2.
const CascadeCase kCascades[] = {
    {"StartUpWithVariant1",
     [](AdsHandler& h) { h.ShowStartupAds(); },
     {{"AdsPrefAtStart", 1}},
     {"AM", "UA popupStatic", "UA gameLoseStatic", "UA gameWinStatic", "UA gameWinVideo", "CB Startup"},
     "AdsPrefAtStart",
     0},
    {"StartUpWithVariant0",
     [](AdsHandler& h) { h.ShowStartupAds(); },
     {{"AdsPrefAtStart", 0}},
     {"AM", "UA popupStatic", "UA gameLoseStatic", "UA gameWinStatic", "UA gameWinVideo", "House"},
     "AdsPrefAtStart",
     1},
    {"PauseWithVariant0",
     [](AdsHandler& h) { h.ShowAdsAtPause(); },
     {{"PauseAdsCounter", 1}, {"AdsPrefAtPause", 0}},
     {"AM", "UA pauseStatic", "UA gameLoseStatic", "UA gameWinStatic", "UA gameWinVideo", "House"},
     "AdsPrefAtPause",
     1},
    {"PauseWithVariant1",
     [](AdsHandler& h) { h.ShowAdsAtPause(); },
     {{"PauseAdsCounter", 3}, {"AdsPrefAtPause", 1}},
     {"AM", "UA pauseStatic", "UA gameLoseStatic", "UA gameWinStatic", "UA gameWinVideo", "CB Pause",
      "House"},
     "AdsPrefAtPause",
     0},
    {"LostWithCounter1",
     [](AdsHandler& h) { h.ShowAdsAtGameOver(); },
     {{"GameLoseAds", 1}, {"GameLoosAdsCounter", 1}},
     {"AM", "UA gameLoseStatic", "House", "AL", "UA gameWinStatic", "UA gameWinVideo"},
     "GameLoosAdsCounter",
     0},
    {"LostWithCounter0",
     [](AdsHandler& h) { h.ShowAdsAtGameOver(); },
     {{"GameLoseAds", 1}, {"GameLoosAdsCounter", 0}},
     {"AM", "UA gameLoseStatic", "UA gameWinStatic", "UA gameWinVideo", "House", "AL"},
     "GameLoosAdsCounter",
     1},
    {"WonWithVariant2",
     [](AdsHandler& h) { h.ShowAdsAtGameWin(); },
     {{"AdsPrefAtEnd", 2}},
     {"AM", "CB Level Complete", "UA gameLoseStatic", "UA gameWinStatic", "UA gameWinVideo", "House"},
     "AdsPrefAtEnd",
     1},
    {"WonWithVariant1",
     [](AdsHandler& h) { h.ShowAdsAtGameWin(); },
     {{"AdsPrefAtEnd", 1}},
     {"AM", "UA gameLoseStatic", "UA gameWinStatic", "UA gameWinVideo", "House", "CB Level Complete", "AL"},
     "AdsPrefAtEnd",
     2},
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure
// instead of its raw bytes.
void PrintTo(const CascadeCase& c, std::ostream* os) { *os << c.name; }

class CascadeTest : public AdsHandlerTest, public ::testing::WithParamInterface<CascadeCase> {
protected:
    // "ThisisFirstGame" set to "true" means the first start-up call has already happened; without
    // it the start-up cases would show nothing. The switches and counters must be written anew
    // before each call, since the call itself moves them.
    void store() {
        prefs.setString("ThisisFirstGame", "true");
        for (const auto& [key, value] : GetParam().stored)
            prefs.setInt(key, value);
    }
    // The house advert leaves no question in the journal, so it is taken out of the expected list
    // before that is compared with asked().
    std::vector<std::string> networksOf(const std::vector<std::string>& sources) const {
        std::vector<std::string> out;
        std::copy_if(sources.begin(), sources.end(), std::back_inserter(out),
                     [](const std::string& s) { return s != "House"; });
        return out;
    }
};

// Runs the cascade once per source with that source alone ready, and a last time with none ready.
// In LostWithCounter1 with k = 2 the ender is "House": AM and "UA gameLoseStatic" are asked, the
// pop-up opens, and AL is not reached. The counter must end at the same value in each round,
// advert or not.
TEST_P(CascadeTest, EachSourceEndsTheCascadeWhenItHasAnAdvertAndTheCounterMoves) {
    const CascadeCase& c = GetParam();
    for (std::size_t k = 0; k <= c.order.size(); ++k) {
        const std::string ender = k < c.order.size() ? c.order[k] : "";
        SCOPED_TRACE(ender.empty() ? std::string("no source has an advert") : "only " + ender + " has one");
        store();
        reset();
        onlyReady(ender);
        c.placement(*handler);
        // For the last round k + 1 is one more than the number of sources, so it is capped to keep
        // the end iterator in range.
        const std::vector<std::string> tried(
            c.order.begin(), c.order.begin() + static_cast<long>(std::min(k + 1, c.order.size())));
        EXPECT_EQ(asked(), networksOf(tried));
        EXPECT_EQ(shown(), ender.empty() ? std::vector<std::string>{} : std::vector<std::string>{ender});
        EXPECT_EQ(prefs.getInt(c.counter, -1), c.counterAfter);
    }
}

// AM heads each order in the table, so a blocked cascade is the same list without its first entry.
// The count of interstitials is taken after the fixture's preparation, so those made there do not
// disturb the comparison.
TEST_P(CascadeTest, WithTheCountryBlockTheCascadeStartsAtItsSecondSource) {
    const CascadeCase& c = GetParam();
    block.blocked = true;
    store();
    onlyReady("");
    const int made = fakeAm().interstitialsMade;
    c.placement(*handler);
    EXPECT_EQ(asked(), networksOf(std::vector<std::string>(c.order.begin() + 1, c.order.end())));
    EXPECT_EQ(fakeAm().interstitialsMade, made) << "AM was asked for a new interstitial while blocked";
}

// The names become part of the test names, where GoogleTest accepts letters, digits and
// underscores and requires them to be unique.
INSTANTIATE_TEST_SUITE_P(Placements, CascadeTest, ::testing::ValuesIn(kCascades),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The switches and counters ---------------------------------------------------------------------

TEST_F(AdsHandlerTest, TheFirstStartUpCallOfAnInstallationShowsNothingAndTheSecondEndsWithTheHouseAdvert) {
    // The house advert is ready even for the first call, so an empty journal and an absent variant
    // show that the call stopped early, not that it lacked an advert.
    onlyReady("House");
    handler->ShowStartupAds();
    EXPECT_TRUE(journal.lines.empty());
    EXPECT_EQ(prefs.getString("ThisisFirstGame", ""), "true");
    EXPECT_FALSE(prefs.hasKey("AdsPrefAtStart"));

    handler->ShowStartupAds();
    EXPECT_EQ(asked(), (std::vector<std::string>{"AM", "UA popupStatic", "UA gameLoseStatic",
                                                 "UA gameWinStatic", "UA gameWinVideo"}));
    EXPECT_EQ(shown(), std::vector<std::string>{"House"});
    // The fallback of 1 differs from the expected 2, so a rotation that was never stored fails
    // here.
    EXPECT_EQ(prefs.getInt("CurrentCustomAd", 1), 2) << "a shown house advert moves the rotation on";
}

// The counter rises at each pause, but the cascade runs when it becomes even: 1 no, 2 yes, 3 no, 4
// yes. No source has an advert here; a question in the journal is enough to show that the cascade
// ran.
TEST_F(AdsHandlerTest, WithThePauseSwitchOnEverySecondCountedPauseTriesTheCascade) {
    std::vector<bool> tried;
    for (int pause = 1; pause <= 4; ++pause) {
        reset();
        handler->ShowAdsAtPause();
        tried.push_back(!journal.lines.empty());
        EXPECT_EQ(prefs.getInt("PauseAdsCounter", -1), pause);
    }
    EXPECT_EQ(tried, (std::vector<bool>{false, true, false, true}));

    prefs.setInt("PauseAds", 0);  // off: nothing, and the counter stands still
    reset();
    handler->ShowAdsAtPause();
    EXPECT_TRUE(journal.lines.empty());
    EXPECT_EQ(prefs.getInt("PauseAdsCounter", -1), 4);
}

// Three calls with the switch off raise the variant to 1, 2 and 3 without asking a network. Once
// the switch is on, 3 takes the order that ends with "CB Startup", as 1 does, and the variant
// falls back to 0.
TEST_F(AdsHandlerTest, WhileTheStartUpSwitchIsOffTheVariantCountsUpAndTheCbVariantRunsFirstWhenItComesOn) {
    prefs.setString("ThisisFirstGame", "true");
    prefs.setInt("StartupAds", 0);
    for (int call = 1; call <= 3; ++call) {
        handler->ShowStartupAds();
        EXPECT_EQ(prefs.getInt("AdsPrefAtStart", -1), call);
    }
    EXPECT_TRUE(journal.lines.empty());
    prefs.setInt("StartupAds", 1);
    handler->ShowStartupAds();
    ASSERT_FALSE(journal.lines.empty());
    EXPECT_EQ(journal.lines.back(), "CB Startup");
    EXPECT_EQ(prefs.getInt("AdsPrefAtStart", -1), 0);
}

// A missing "GameLoseAds" counts as off, and then even the counter is not written. AM is ready
// throughout, so the stored switch alone makes the difference.
TEST_F(AdsHandlerTest, AFreshInstallationShowsNoLostMatchAdvertUntilTheRemoteSwitchIsStored) {
    journal.ready = {"AM"};
    handler->ShowAdsAtGameOver();
    handler->ShowAdsAtGameOver();
    EXPECT_TRUE(journal.lines.empty());
    EXPECT_FALSE(prefs.hasKey("GameLoosAdsCounter"));
    prefs.setInt("GameLoseAds", 1);
    handler->ShowAdsAtGameOver();
    EXPECT_EQ(shown(), std::vector<std::string>{"AM"});
}

// The variant is not moved from 3, so a player with that value stored stays without these adverts
// until something else rewrites it.
TEST_F(AdsHandlerTest, AWonMatchVariantOf3NeverShowsAnAdvert) {
    prefs.setInt("AdsPrefAtEnd", 3);
    journal.ready = {"AM", "AL"};
    for (int i = 0; i < 3; ++i)
        handler->ShowAdsAtGameWin();
    EXPECT_TRUE(journal.lines.empty());
    EXPECT_EQ(prefs.getInt("AdsPrefAtEnd", -1), 3);
}

// InitCaching() installed the listener; the list is cleared first so that it holds just what the
// closing adds. The receiver must equal the name of the object that carries the handler.
TEST_F(AdsHandlerTest, ACbInterstitialThatClosesIsCachedAgainForItsLocation) {
    ASSERT_TRUE(fakeCb().didClose);
    fakeCb().cached.clear();
    fakeCb().didClose(CbLocation::LevelComplete);
    EXPECT_EQ(fakeCb().cached, std::vector<CbLocation>{CbLocation::LevelComplete});
    EXPECT_EQ(fakeAl().receiver, "PluginManager");
}

// ---- Rewarded videos -------------------------------------------------------------------------------

class RewardedTest : public AdsHandlerTest {
protected:
    // Counts rather than flags, so a reward paid twice is noticed.
    int paid = 0;
    int toldNoVideo = 0;
    void request() {
        handler->ShowRewardedAds([this] { ++paid; }, [this] { ++toldNoVideo; });
    }
};

// The requests are made one after another without finishing a video, and each is still served.
// `++flips % 2` gives 1, 0, 1, the values the stored counter should take.
TEST_F(RewardedTest, TheVideoComesFromAmThenUaThenAlAndTheCounterFlips) {
    const struct {
        const char* ready;
        std::vector<std::string> asked;
    } cases[] = {
        {"AM video", {"AM video"}},
        {"UA rewardedVideo", {"AM video", "UA rewardedVideo"}},
        {"AL video", {"AM video", "UA rewardedVideo", "AL video"}},
    };
    int flips = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ready);
        reset();
        onlyReady(c.ready);
        request();
        EXPECT_EQ(asked(), c.asked);
        EXPECT_EQ(shown(), std::vector<std::string>{c.ready});
        EXPECT_EQ(prefs.getInt("RewardedAdsCounter", -1), ++flips % 2);
        EXPECT_EQ(toldNoVideo, 0);
    }
}

// With no video shown nothing is owed, so an AL notice, a UA notice and a direct RewardPlayer()
// must each leave `paid` at 0.
TEST_F(RewardedTest, WithoutAnyVideoThePlayerIsToldAndNothingIsPaid) {
    onlyReady("");
    request();
    EXPECT_EQ(toldNoVideo, 1);
    EXPECT_TRUE(shown().empty());
    EXPECT_FALSE(handler->rewardOutstanding());
    handler->onAlEventReceived("HIDDENREWARDED");  // a notice with no request waiting
    handler->OnUaDidFinish("rewardedVideo", UaShowResult::Finished);
    handler->RewardPlayer();
    EXPECT_EQ(paid, 0);
}

// AM does have a video here, yet the player is told there is none: the block skips the question
// instead of ignoring its answer.
TEST_F(RewardedTest, WithTheCountryBlockAmIsNotAskedForVideos) {
    block.blocked = true;
    onlyReady("AM video");
    request();
    EXPECT_EQ(asked(), (std::vector<std::string>{"UA rewardedVideo", "AL video"}));
    EXPECT_EQ(toldNoVideo, 1);
}

// The reward waits on scaled time, so two seconds of running at scale 0 bring it no nearer. Back
// at scale 1, 0.1 s is still short of 0.2 s, and the further 0.2 s makes 0.3 s and pays.
TEST_F(RewardedTest, AmPaysAfterAFifthOfASecondOfGameTimeSoAFrozenGameHoldsItBack) {
    onlyReady("AM video");
    request();
    // The strong reference keeps this video alive while its notices are sent, even if the handler
    // lets go of it in response.
    auto video = fakeAm().lastVideo.lock();
    ASSERT_TRUE(video);
    engine.time().setTimeScale(0.0f);  // the extra-time pop-up is open: play stands still
    video->notices_.userEarnedReward();
    video->notices_.closed();
    engine.runFor(2.0);
    EXPECT_EQ(paid, 0) << "paid while time stood still";
    engine.time().setTimeScale(1.0f);
    engine.runFor(0.1);
    EXPECT_EQ(paid, 0);
    engine.runFor(0.2);
    EXPECT_EQ(paid, 1);
    handler->RewardPlayer();  // nothing left to pay
    EXPECT_EQ(paid, 1);
}

// Closing without an earned reward must still do the clean-up: load one more video and turn the
// sound up. The test mutes the sound itself, so the final 1.0 can come from nothing but the
// closing.
TEST_F(RewardedTest, AnAmVideoClosedBeforeItsRewardPaysNothingAndTheNextOneLoads) {
    onlyReady("AM video");
    request();
    const int made = fakeAm().videosMade;
    auto video = fakeAm().lastVideo.lock();
    engine::Audio::setMasterVolume(0.0f);
    video->notices_.closed();
    engine.runFor(1.0);
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(fakeAm().videosMade, made + 1);
    EXPECT_FLOAT_EQ(engine::Audio::masterVolume(), 1.0f);
}

// Payment needs the rewarded placement, a finished result and a request still waiting. A skipped
// or failed video pays nothing but does end the request, so a later notice finds nothing to pay.
TEST_F(RewardedTest, UaPaysOnlyForAFinishedRewardedVideoAndOnlyOnce) {
    onlyReady("UA rewardedVideo");
    request();
    handler->OnUaDidFinish("gameWinStatic", UaShowResult::Finished);  // an interstitial never rewards
    EXPECT_EQ(paid, 0);
    handler->OnUaDidFinish("rewardedVideo", UaShowResult::Finished);
    EXPECT_EQ(paid, 1);
    handler->OnUaDidFinish("rewardedVideo", UaShowResult::Finished);  // a second notice for the same video
    EXPECT_EQ(paid, 1);

    for (UaShowResult result : {UaShowResult::Skipped, UaShowResult::Failed}) {
        onlyReady("UA rewardedVideo");
        request();
        handler->OnUaDidFinish("rewardedVideo", result);
        EXPECT_EQ(paid, 1);
        EXPECT_FALSE(handler->rewardOutstanding());
    }
}

// For AL the closing event is what pays; the approval leaves the reward waiting. The same event
// restores the sound and loads the next video, and a repeat of it finds no request to pay.
TEST_F(RewardedTest, AlPaysWhenTheVideoIsClosedWhetherOrNotItWasApproved) {
    onlyReady("AL video");
    engine::LogCapture log;
    request();
    EXPECT_FLOAT_EQ(engine::Audio::masterVolume(), 0.0f);
    handler->onAlEventReceived("REWARDAPPROVED");  // only logged
    EXPECT_EQ(paid, 0);
    const int loads = fakeAl().rewardedLoads;
    handler->onAlEventReceived("HIDDENREWARDED");
    EXPECT_EQ(paid, 1);
    EXPECT_FLOAT_EQ(engine::Audio::masterVolume(), 1.0f);
    EXPECT_EQ(fakeAl().rewardedLoads, loads + 1) << "the next AL video is not loaded";
    handler->onAlEventReceived("HIDDENREWARDED");
    EXPECT_EQ(paid, 1);
    EXPECT_TRUE(log.contains(engine::LogLevel::Info, "give reward"));
}

// Event texts can fit more than one case, so the order of the checks in the handler is part of its
// behaviour. "REWARDAPPROVEDHIDDEN" also contains "HIDDEN", but the approval is matched first and
// the sound stays off.
TEST_F(RewardedTest, AlEventsAreMatchedInOrderSoTheFirstFittingCaseWins) {
    const struct {
        const char* event;
        const char* line;  // "" when nothing is logged
        float volumeAfter;
    } cases[] = {
        {"REWARDAPPROVEDHIDDEN", "give reward", 0.0f},
        {"LOADEDREWARDED", "A rewarded video was successfully loaded.", 0.0f},
        {"LOADREWARDEDFAILED", "A rewarded video failed to load.", 0.0f},
        {"HIDDENINTER", "", 1.0f},
        {"DISPLAYFAILEDINTER", "", 1.0f},
        {"DISPLAYEDINTER", "", 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event);
        // Starting each case muted makes a volume of 1 proof that the matched case turned the
        // sound back on.
        engine::Audio::setMasterVolume(0.0f);
        engine::LogCapture log;
        handler->onAlEventReceived(c.event);
        if (*c.line) {
            EXPECT_TRUE(log.contains(engine::LogLevel::Info, c.line));
        }
        EXPECT_FLOAT_EQ(engine::Audio::masterVolume(), c.volumeAfter);
    }
}

// A waiting reward belongs to the network that showed the latest video. The first request's UA
// notice therefore pays neither action, and the AL notice pays the second. Because the action
// stays stored after payment, its presence does not mean that a reward is still owed.
TEST_F(RewardedTest, ANewerRequestReplacesTheActionAndAnOlderVideoPaysNothing) {
    onlyReady("UA rewardedVideo");
    request();
    int second = 0;
    onlyReady("AL video");
    handler->ShowRewardedAds([&] { ++second; });
    handler->OnUaDidFinish("rewardedVideo", UaShowResult::Finished);  // the first request's video
    EXPECT_EQ(paid + second, 0);
    handler->onAlEventReceived("HIDDENREWARDED");
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(second, 1);
    EXPECT_TRUE(handler->rewardedCallBack) << "the action stays stored";
}

// Builds its own engine because the fixture's networks are reachable. The flag is already false
// before InitCaching(), which then returns without a UA listener, a CB closing listener or a
// single question asked.
TEST(AdsHandlerOfflineTest, WithoutANetworkNothingIsPreparedAtStartUp) {
    engine::Engine engine;
    AdJournal journal;
    auto* services = static_cast<AdServices*>(&engine.addModule(makeFakeAdServices(journal, false)));
    engine::SceneObject* manager = engine.world().createObject("PluginManager");
    AdsHandler* handler = manager->addComponent<AdsHandler>();
    EXPECT_FALSE(handler->internetAwailable);
    handler->InitCaching();
    EXPECT_EQ(services->ua().listener(), nullptr);
    EXPECT_FALSE(static_cast<FakeCb&>(services->cb()).didClose);
    EXPECT_TRUE(journal.lines.empty());
}

}  // namespace
