// The four simulated advert networks on a virtual clock: loads that take their delay and fill at
// their rate, notices delivered in later frames, the full-screen advert with its countdown and
// close button (taps and the back key never reach the game underneath, the master volume is 0
// while it shows), rewarded videos ending as the player's outcome says, and repeatable draws.
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/data/ProjectFile.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "services/ads/AdServices.h"
#include "services/ads/AdSimulator.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Receives the AL network's events by name, as the advert handler does.
class AlEventRecorder : public engine::Behaviour {
public:
    // Kept in order of arrival, since the tests compare the sequence as well as the names.
    std::vector<std::string> events;
    void onAlEventReceived(std::string ev) { events.push_back(std::move(ev)); }
};
// Built at namespace scope, so the type and its operation are registered before any test runs. The
// operation's name ties the event call made by name to the method.
const engine::ComponentType<AlEventRecorder> recorderType("AlEventRecorder", [](auto& t) {
    t.op("onAlEventReceived", &AlEventRecorder::onAlEventReceived);
});

// Journals the UA notices.
class UaJournal : public UaListener {
public:
    std::vector<std::string> lines;
    void OnUaReady(const std::string& p) override { lines.push_back("ready " + p); }
    void OnUaDidError(const std::string& m) override { lines.push_back("error " + m); }
    void OnUaDidStart(const std::string& p) override { lines.push_back("start " + p); }
    // Any result that is neither Finished nor Skipped is written as "failed".
    void OnUaDidFinish(const std::string& p, UaShowResult r) override {
        const char* result = r == UaShowResult::Finished  ? "finished"
                             : r == UaShowResult::Skipped ? "skipped"
                                                          : "failed";
        lines.push_back("finish " + p + " " + result);
    }
};

// The "/" marks an advert unit; the same digits with "~" name an app and are refused as a unit
// further down.
const std::string kUnit = "am-network-1234567890123456/1234567890";

class SimulatedNetworksTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;
    // The engine takes over the modules passed to addModule; `input` and `services` only point
    // into them and must not be deleted. `services` stays null until start() has run.
    engine::Engine engine{engine::Engine::Options{kFrame, 8}};
    engine::Input* input = nullptr;
    AdServices* services = nullptr;

    SimulatedNetworksTest() {
        // The root comes first because the path of project.json on the lines below is resolved
        // against it.
        engine::Assets::setRoot(LIMBFALL_TEST_ASSET_DIR);
        std::string error;
        EXPECT_TRUE(engine::ProjectFile::load(engine.project(), engine::Assets::path("project.json"), error))
            << error;
        input = static_cast<engine::Input*>(&engine.addModule(std::make_unique<engine::Input>(false)));
        engine.addModule(engine::Audio::makeSilent());
        // The volume is shared by the whole process. Starting from 1 gives the tests a known level
        // to find again after an advert has set it to 0.
        engine::Audio::setMasterVolume(1.0f);
    }

    /// The networks with their defaults changed by `spec` (loads of 1 s that always fill, shows that
    /// never fail, 10 s videos and a close button after 2 s, unless the spec says otherwise).
    void start(const std::string& spec = "", std::uint32_t seed = 7) {
        AdSimulation sim;
        std::string why;
        // Writes the baseline for each network in turn, for AM
        // "AM.fill=1,AM.delay=1,AM.showfail=0" and so on, so that nothing is left to chance unless
        // a test asks for it.
        for (std::string_view code : AdSimulation::kNetworkCodes) {
            const std::string c(code);
            ASSERT_TRUE(sim.apply(c + ".fill=1," + c + ".delay=1," + c + ".showfail=0," + c +
                                      ".duration=10," + c + ".closeafter=2",
                                  why));
        }
        // Goes after the baseline, so the test's values win. An empty spec has to be skipped,
        // because apply refuses an empty item.
        if (!spec.empty()) {
            ASSERT_TRUE(sim.apply(spec, why)) << why;
        }
        // Reached only when every spec was accepted: a failed ASSERT above returns from start()
        // early, with `services` still null.
        services = static_cast<AdServices*>(&engine.addModule(AdServices::makeSimulated(sim, seed)));
    }
    // Null while no advert is showing. Needs start() to have been called.
    AdOverlay* overlay() const { return services->simulator()->overlay(); }
    void run(double seconds) { engine.runFor(seconds); }

    /// Listeners that write each notice into `notices`.
    static AmRewardedAd::Notices journalOf(std::vector<std::string>& notices) {
        // Makes a callback that appends a fixed word. It holds a reference to the vector, which
        // therefore has to outlive the advert's last notice; `what` is a pointer to a literal and
        // can be copied freely.
        auto note = [&notices](const char* what) { return [&notices, what] { notices.push_back(what); }; };
        AmRewardedAd::Notices n;
        n.loaded = note("loaded");
        n.failedToLoad = [&notices](const std::string& m) { notices.push_back("failedToLoad " + m); };
        n.opening = note("opening");
        n.failedToShow = [&notices](const std::string& m) { notices.push_back("failedToShow " + m); };
        n.userEarnedReward = note("earned");
        n.closed = note("closed");
        return n;
    }

    /// An AM rewarded video that journals its notices, loaded.
    std::shared_ptr<AmRewardedAd> loadedVideo(std::vector<std::string>& notices) {
        // The order is fixed: a load on a client that is not started fails, and subscribing before
        // the load makes sure that no notice is missed.
        services->am().initialize("am-network-1234567890123456~1234567890");
        auto video = services->am().createRewardedAd(kUnit);
        video->subscribe(journalOf(notices));
        video->load({});
        // A little over the baseline delay of 1 s, enough for the notice to arrive too. Under a
        // spec without fill or network the video comes back not loaded, so callers check
        // isLoaded() or the notices.
        run(1.1);
        return video;
    }
};

TEST_F(SimulatedNetworksTest, ALoadTakesItsDelayAndItsNoticeComesInALaterFrame) {
    start("AM.delay=1.5");
    std::vector<std::string> notices;
    services->am().initialize("am-network-1234567890123456~1234567890");
    auto video = services->am().createRewardedAd(kUnit);
    video->subscribe(journalOf(notices));
    video->load({});
    EXPECT_TRUE(notices.empty()) << "a notice inside the call that caused it";
    // 1.4 s is just short of the 1.5 s delay, and the 0.2 s that follow bring it to 1.6 s, just
    // past it.
    run(1.4);
    EXPECT_FALSE(video->isLoaded());
    run(0.2);
    EXPECT_TRUE(video->isLoaded());
    EXPECT_EQ(notices, std::vector<std::string>{"loaded"});
}

TEST_F(SimulatedNetworksTest, NoFillFailsTheLoad) {
    start("AM.fill=0");
    std::vector<std::string> notices;
    auto video = loadedVideo(notices);
    EXPECT_FALSE(video->isLoaded());
    EXPECT_EQ(notices, std::vector<std::string>{"failedToLoad No fill"});
    // An empty answer from the network is not a lost connection, so the network still counts as
    // reachable.
    EXPECT_TRUE(services->networkReachable());
}

TEST_F(SimulatedNetworksTest, WithoutANetworkEveryLoadFailsAndTheNetworksCountAsUnreachable) {
    start("offline");
    std::vector<std::string> notices;
    auto video = loadedVideo(notices);
    EXPECT_EQ(notices, std::vector<std::string>{"failedToLoad No network connection"});
    EXPECT_FALSE(services->networkReachable());
}

TEST_F(SimulatedNetworksTest, AnUnstartedClientOrAMalformedUnitLoadsNothing) {
    start();
    std::vector<std::string> notices;
    // This load is asked for before initialize, and starting the client two lines later does not
    // rescue it.
    auto video = services->am().createRewardedAd(kUnit);  // the client is not started
    video->subscribe(journalOf(notices));
    video->load({});
    services->am().initialize("am-network-1234567890123456~1234567890");
    auto bad =
        services->am().createRewardedAd("am-network-1234567890123456~1234567890");  // an app, not a unit
    bad->subscribe(journalOf(notices));
    bad->load({});
    run(1.5);
    // Both videos write into one vector, so the order of the two load calls is checked along with
    // the messages.
    EXPECT_EQ(notices, (std::vector<std::string>{"failedToLoad The AM client is not started",
                                                 "failedToLoad The advert unit is not of the AM form"}));
}

struct OutcomeCase {
    const char* outcome;
    double endsAfter;  // seconds after the show
    std::vector<std::string> notices;
};

// Found by GoogleTest through its argument's type, so a failing case is printed as its outcome's
// name and not as raw bytes.
void PrintTo(const OutcomeCase& c, std::ostream* os) { *os << c.outcome; }

class RewardedOutcomeTest : public SimulatedNetworksTest,
                            public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(RewardedOutcomeTest, TheVideoRunsSilencesTheGameAndEndsAsThePlayerDoes) {
    start(std::string("AM.outcome=") + GetParam().outcome);
    std::vector<std::string> notices;
    auto video = loadedVideo(notices);
    ASSERT_TRUE(video->isLoaded());
    video->show();
    EXPECT_FALSE(video->isLoaded()) << "a shown video is used up";
    ASSERT_NE(overlay(), nullptr);
    EXPECT_FLOAT_EQ(engine::Audio::masterVolume(), 0.0f);
    // Brackets the end between 0.2 s before and 0.2 s after the expected moment. For "finished"
    // the advert must still show at 9.8 s and be gone at 10.2 s.
    run(GetParam().endsAfter - 0.2);
    EXPECT_NE(overlay(), nullptr) << "ended too early";
    run(0.4);
    EXPECT_EQ(overlay(), nullptr) << "still showing";
    EXPECT_FLOAT_EQ(engine::Audio::masterVolume(), 1.0f);
    EXPECT_EQ(notices, GetParam().notices);
}

// With a 10 s video, a skip comes halfway, at 5 s. All three cases end with "closed", even the
// failed one, which has "opening" before "failedToShow"; only the finished one has "earned".
INSTANTIATE_TEST_SUITE_P(
    Outcomes, RewardedOutcomeTest,
    ::testing::Values(OutcomeCase{"finished", 10.0, {"loaded", "opening", "earned", "closed"}},
                      OutcomeCase{"skipped", 5.0, {"loaded", "opening", "closed"}},
                      OutcomeCase{"failed",
                                  1.8,
                                  {"loaded", "opening", "failedToShow The rewarded video stopped playing",
                                   "closed"}}),
    [](const auto& info) { return std::string(info.param.outcome); });

TEST_F(SimulatedNetworksTest, TheCloseButtonComesAfterItsSecondsAndClosingEarlyEarnsNothing) {
    start();
    std::vector<std::string> notices;
    auto video = loadedVideo(notices);
    video->show();
    run(1.0);
    // Kept to recognise this advert later: the close() at 1 s must leave the very same overlay
    // showing.
    AdOverlay* shown = overlay();
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(shown->closeShown());
    EXPECT_FALSE(shown->closeButton->activeSelf());
    shown->close();  // not there yet: nothing happens
    run(0.1);
    ASSERT_EQ(overlay(), shown);
    run(1.0);
    EXPECT_TRUE(shown->closeButton->activeSelf());
    // 2.1 s of the 10 have passed, and the 7.9 s left are shown rounded up as 8.
    EXPECT_EQ(shown->countdown->text, "Reward in 8 s");
    shown->closeButton->getComponent<engine::Button>()->click();  // the button calls `close`
    run(0.1);
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_EQ(notices, (std::vector<std::string>{"loaded", "opening", "closed"}));
}

TEST_F(SimulatedNetworksTest, TapsAndTheBackKeyNeverReachTheGameUnderneath) {
    start();
    // A button of the game, under the advert.
    engine::SceneObject* canvas = engine.world().createObject("Canvas");
    canvas->addComponent<engine::Canvas>();
    engine::SceneObject* play = engine.world().createObject("Play", canvas);
    // Spreads the button over its parent, so the tap at the middle of the screen would hit it if
    // the advert let it through.
    play->addComponent<engine::RectTransform>()->stretchToParent();
    play->addComponent<engine::Image>();
    int clicks = 0;
    play->addComponent<engine::Button>()->onClick.addListener([&] { ++clicks; });

    services->am().initialize("am-network-1234567890123456~1234567890");
    auto advert = services->am().createInterstitial(kUnit);
    advert->load({});
    run(1.1);
    ASSERT_TRUE(advert->isLoaded());
    advert->show();
    run(0.1);
    ASSERT_NE(overlay(), nullptr);
    // An interstitial counts down to its close button, not to a reward: 1.9 s are left after 0.1
    // s, shown rounded up as 2.
    EXPECT_EQ(overlay()->countdown->text, "Close in 2");
    engine::UiPointer::tap({640, 360});
    EXPECT_EQ(clicks, 0) << "the tap went through the advert";

    input->requestPause();  // the back key before the close button is there: swallowed, nothing closes
    run(0.1);
    EXPECT_FALSE(input->pauseRequested());
    EXPECT_NE(overlay(), nullptr);
    // 2.2 s have now passed since the show, beyond the 2 s after which the button appears.
    run(2.0);
    input->requestPause();  // now it closes the advert
    run(0.1);
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_FALSE(input->pauseRequested()) << "the game would have paused under the advert";
    // The same tap as before now reaches the button, which proves that the earlier count of 0 was
    // the advert's doing and not a tap that missed.
    engine::UiPointer::tap({640, 360});
    EXPECT_EQ(clicks, 1);
}

TEST_F(SimulatedNetworksTest, OneAdvertShowsAtATimeAndTheNextMayFollowInTheFrameTheLastCloses) {
    start();
    services->am().initialize("am-network-1234567890123456~1234567890");
    auto first = services->am().createInterstitial(kUnit);
    auto second = services->am().createInterstitial(kUnit);
    first->load({});
    second->load({});
    run(1.1);
    first->show();
    AdOverlay* shown = overlay();
    ASSERT_NE(shown, nullptr);
    run(2.1);
    shown->close();
    // No frame runs between close() and show(), so the second show must not be turned away because
    // of an advert that is already closed.
    second->show();  // the first goes at the end of this frame
    ASSERT_NE(overlay(), nullptr);
    // The first overlay exists until the end of the frame, so the two pointers cannot be equal by
    // a reused address.
    EXPECT_NE(overlay(), shown);
    // Clearing away the first advert at the end of the frame must not take the second one with it.
    engine.runFrame();
    EXPECT_NE(overlay(), nullptr);
}

TEST_F(SimulatedNetworksTest, AShowThatFailsShowsNothing) {
    start("AM.showfail=1");
    std::vector<std::string> notices;
    auto video = loadedVideo(notices);
    video->show();
    run(0.1);
    EXPECT_EQ(overlay(), nullptr);
    // The load itself succeeds, as showfail only concerns the show. Neither "opening" nor "closed"
    // is sent for an advert that never appeared.
    EXPECT_EQ(notices,
              (std::vector<std::string>{"loaded", "failedToShow The rewarded video could not be shown"}));
}

TEST_F(SimulatedNetworksTest, UaKeepsItsPlacementsFilledAndReportsHowEachShowEnded) {
    start("UA.outcome=skipped");
    UaJournal journal;
    UaService& ua = services->ua();
    ua.setListener(&journal);
    // Six digits where the form asks for seven.
    ua.initialize("123456", false);  // not a game identifier: UA stays off
    EXPECT_FALSE(ua.isInitialized());
    EXPECT_EQ(ua.placementState("rewardedVideo"), UaPlacementState::NotAvailable);
    ua.initialize("1234567", false);
    ASSERT_TRUE(ua.isInitialized());
    // Starting the service is enough: it begins to fill the placements by itself, without a load
    // call.
    EXPECT_EQ(ua.placementState("rewardedVideo"), UaPlacementState::Waiting);
    run(1.1);
    EXPECT_TRUE(ua.isReady("rewardedVideo"));
    EXPECT_TRUE(ua.isReady("gameWinStatic"));
    EXPECT_EQ(ua.placementState("noSuchPlacement"), UaPlacementState::NotAvailable);
    EXPECT_EQ(journal.lines.size(), 6u);  // one ready notice per placement

    // Drops the six ready notices, so that the list below holds only what the two shows cause.
    journal.lines.clear();
    ua.show("gameWinStatic");  // an interstitial: finished when the player closes it
    run(2.1);
    overlay()->close();
    run(0.1);
    ua.show("rewardedVideo");  // the player skips it halfway
    EXPECT_FALSE(ua.isReady("rewardedVideo"));
    // The skip comes after 5 s and the refill takes 1 s more, which leaves 0.3 s to spare.
    run(6.3);  // half the video, then the next one loads (1 s)
    // gameWinStatic becomes ready again while the video is still playing, so a refill does not
    // wait for the advert on screen. Its show ends as finished although the spec says skipped:
    // that outcome applies to videos.
    EXPECT_EQ(journal.lines,
              (std::vector<std::string>{"start gameWinStatic", "finish gameWinStatic finished",
                                        "start rewardedVideo", "ready gameWinStatic",
                                        "finish rewardedVideo skipped", "ready rewardedVideo"}));
}

TEST_F(SimulatedNetworksTest, CbCachesPerLocationAndTellsWhenAnInterstitialClosed) {
    start();
    CbService& cb = services->cb();
    std::vector<CbLocation> closed;
    cb.setDidCloseInterstitial([&](CbLocation l) { closed.push_back(l); });
    cb.start("0123456789abcdef01234567", "0123456789abcdef0123456789abcdef01234567");
    ASSERT_TRUE(cb.isInitialized());
    cb.cacheInterstitial(CbLocation::Pause);
    run(1.1);
    EXPECT_TRUE(cb.hasInterstitial(CbLocation::Pause));
    // Filling Pause must not make Startup look filled, as each location has its own cache.
    EXPECT_FALSE(cb.hasInterstitial(CbLocation::Startup));
    cb.showInterstitial(CbLocation::Pause);
    // A cached advert is used up by the show itself, before the player closes it.
    EXPECT_FALSE(cb.hasInterstitial(CbLocation::Pause));
    run(2.1);
    overlay()->close();
    run(0.1);
    EXPECT_EQ(closed, std::vector<CbLocation>{CbLocation::Pause});
}

TEST_F(SimulatedNetworksTest, AlSendsItsEventsByNameAndApprovesOnlyAFinishedVideo) {
    start("AL.outcome=skipped");
    engine::SceneObject* manager = engine.world().createObject("PluginManager");
    auto* recorder = manager->addComponent<AlEventRecorder>();
    AlService& al = services->al();
    // 86 letters, the length a key must have.
    al.setSdkKey(std::string(86, 'k'));
    al.initializeSdk();
    // The receiver is named by the scene object that carries the recorder, so this name and the
    // one given to createObject must match.
    al.setEventReceiver("PluginManager");
    al.loadRewarded();
    al.preloadInterstitial();
    run(1.1);
    ASSERT_TRUE(al.isRewardedReady());
    ASSERT_TRUE(al.hasPreloadedInterstitial());
    al.showRewarded();  // the video plays to its end: AL's outcome only decides the approval
    run(10.2);
    al.showInterstitial();
    run(2.1);
    overlay()->close();
    run(0.1);
    // REWARDAPPROVED is missing, which is the only mark of a skipped video here. The two loads
    // finish in the order in which they were asked for.
    EXPECT_EQ(recorder->events,
              (std::vector<std::string>{"LOADEDREWARDED", "LOADEDINTER", "DISPLAYEDREWARDED",
                                        "HIDDENREWARDED", "DISPLAYEDINTER", "HIDDENINTER"}));
}

TEST_F(SimulatedNetworksTest, AlApprovesAFinishedVideoBeforeItIsHidden) {
    start();
    engine::SceneObject* manager = engine.world().createObject("PluginManager");
    auto* recorder = manager->addComponent<AlEventRecorder>();
    AlService& al = services->al();
    al.setSdkKey(std::string(86, 'k'));
    al.initializeSdk();
    al.setEventReceiver("PluginManager");
    al.loadRewarded();
    run(1.1);
    al.showRewarded();
    run(10.2);
    // The approval has to come before HIDDENREWARDED, so that a handler that settles the reward
    // when the video is hidden already knows of it.
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"LOADEDREWARDED", "DISPLAYEDREWARDED",
                                                          "REWARDAPPROVED", "HIDDENREWARDED"}));
}

TEST_F(SimulatedNetworksTest, TheSameSeedGivesTheSameFills) {
    // Builds a simulator of its own on each call, so the draws begin from the seed and earlier
    // calls have no influence on them.
    auto fills = [](std::uint32_t seed) {
        AdSimulation sim;
        std::string why;
        EXPECT_TRUE(sim.apply("CB.fill=0.5,CB.delay=0", why));
        AdSimulator simulator(sim, seed);
        std::string pattern;
        for (int i = 0; i < 32; ++i)
            simulator.load("CB", [&](bool filled, const std::string&) { pattern += filled ? '1' : '0'; });
        // Steps the clock on by a frame, since a notice is not delivered in the frame of its load,
        // even with a delay of 0. The callbacks write into the local `pattern`, so they must run
        // before the return.
        engine::Engine::current().runFrame();
        simulator.onFrameBegin();  // not a module of the engine: its notices come when it is told
        return pattern;
    };
    start();
    const std::string first = fills(42);
    // One character for each load: 32 shows that every notice was delivered and none was lost or
    // doubled.
    EXPECT_EQ(first.size(), 32u);
    EXPECT_EQ(fills(42), first);
    EXPECT_NE(fills(43), first);
    // At a fill of 0.5 both results have to occur. A draw that always gave the same answer would
    // meet the equality check above without showing anything.
    EXPECT_NE(first.find('0'), std::string::npos);
    EXPECT_NE(first.find('1'), std::string::npos);
}

}  // namespace
