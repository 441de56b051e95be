// The three rewarded videos of the game end to end, on the simulated networks and the real advert
// objects: +15 s of match time from the extra-time pop-up, a life from the lives pop-up, 50 coins
// from the coin store. Each pays once, through the network that showed the video; a skipped video
// pays nothing; with no video anywhere the no-video message stands in for the pop-up.
#include "MenuFixture.h"

#include "ads/AdsHandler.h"
#include "core/CoinManager.h"
#include "engine/audio/Audio.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/Settings.h"
#include "services/ads/AdServices.h"
#include "services/ads/AdSimulator.h"

#include <string>

namespace {

class RewardedVideosTest : public MenuTest {
protected:
    AdServices* services = nullptr;

    /// The simulated networks, every load filling in 0.5 s and no show failing, 4 s videos with the
    /// close button after 1 s, changed by `spec`; then the identifiers of the shipped settings.
    void startNetworks(const std::string& spec) {
        AdSimulation sim;
        std::string why;
        for (std::string_view code : AdSimulation::kNetworkCodes) {
            const std::string c(code);
            ASSERT_TRUE(sim.apply(c + ".fill=1," + c + ".delay=0.5," + c + ".showfail=0," + c +
                                      ".duration=4," + c + ".closeafter=1",
                                  why));
        }
        if (!spec.empty()) {
            ASSERT_TRUE(sim.apply(spec, why)) << why;
        }
        services = static_cast<AdServices*>(&engine.addModule(AdServices::makeSimulated(sim, 9)));
        engine::Settings::clear();
        ASSERT_TRUE(engine::Settings::load(engine::Assets::path("settings.json")));
    }
    /// The advert objects as the first scene makes them, prepared before a fight scene opens.
    void makeAdvertObjects() {
        ASSERT_TRUE(engine::SceneLoader::instantiate(engine.world(), "ads/PluginManager"));
        runReal(1.0);  // the networks start and load
    }
    AdOverlay* overlay() const { return services->simulator()->overlay(); }

    /// A fight scene, played until its timer runs out and the extra-time pop-up opens.
    void runOutOfTime() {
        makeAdvertObjects();
        openAndPlay("PathOfNinja_1");
        GUIScreenSpace::Instance->timer = 1.0f;
        ASSERT_TRUE(runUntil([&] { return shown("GUI_/ExtraTimePopup"); }, 3.0));
    }
};

TEST_F(RewardedVideosTest, AVideoForExtraTimeAddsFifteenSecondsOnceAndResumesTheMatch) {
    startNetworks("AM.fill=0");  // the video comes from UA
    runOutOfTime();
    GUIScreenSpace* gui = GUIScreenSpace::Instance.get();
    const float left = gui->timer;
    click("GUI_/ExtraTimePopup/Frame/BtnVideo");
    runReal(0.1);
    ASSERT_NE(overlay(), nullptr);
    EXPECT_EQ(overlay()->request().network, "UA");
    EXPECT_FLOAT_EQ(engine::Audio::masterVolume(), 0.0f);
    EXPECT_TRUE(shown("GUI_/ExtraTimePopup")) << "paid before the video ended";
    runReal(4.1);
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_FLOAT_EQ(engine::Audio::masterVolume(), 1.0f);
    EXPECT_FALSE(shown("GUI_/ExtraTimePopup"));
    EXPECT_FALSE(BadLogic::pause);
    EXPECT_GT(gui->timer, left + 14.0f);
    EXPECT_LE(gui->timer, left + 15.0f);
    const float after = gui->timer;
    runReal(1.0);
    EXPECT_LT(gui->timer, after) << "the match does not run again";
    EXPECT_FALSE(AdsHandler::Instance->rewardOutstanding());
}

TEST_F(RewardedVideosTest, AnAmVideoForExtraTimePaysOnlyOncePlayRunsAgain) {
    startNetworks("");
    runOutOfTime();
    GUIScreenSpace* gui = GUIScreenSpace::Instance.get();
    const float left = gui->timer;
    click("GUI_/ExtraTimePopup/Frame/BtnVideo");
    runReal(4.3);
    EXPECT_EQ(overlay(), nullptr);
    // The reward is due 0.2 s of game time after the video, and the pop-up keeps the game frozen.
    EXPECT_TRUE(shown("GUI_/ExtraTimePopup"));
    EXPECT_FLOAT_EQ(gui->timer, left);
    CoinManager::coin = 10;
    click("GUI_/ExtraTimePopup/Frame/BtnCoins");  // play runs again: +40 s, then the video's +15 s
    runReal(0.3);
    EXPECT_GT(gui->timer, left + 54.0f);
    EXPECT_FALSE(AdsHandler::Instance->rewardOutstanding());
}

TEST_F(RewardedVideosTest, ASkippedVideoGivesNothingAndTheNextOneLoads) {
    startNetworks("AM.fill=0,UA.outcome=skipped");
    runOutOfTime();
    GUIScreenSpace* gui = GUIScreenSpace::Instance.get();
    const float left = gui->timer;
    click("GUI_/ExtraTimePopup/Frame/BtnVideo");
    runReal(2.1);  // closes itself halfway
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_TRUE(shown("GUI_/ExtraTimePopup"));
    EXPECT_FLOAT_EQ(gui->timer, left);
    runReal(0.6);
    EXPECT_TRUE(services->ua().isReady("rewardedVideo"));
}

TEST_F(RewardedVideosTest, WithNoVideoAnywhereTheNoVideoMessageStandsInForThePopup) {
    startNetworks("AM.fill=0,UA.fill=0,AL.fill=0");
    runOutOfTime();
    click("GUI_/ExtraTimePopup/Frame/BtnVideo");
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_TRUE(shown("GUI_/NoVideoTimePopup"));
    EXPECT_EQ(textOf("GUI_/NoVideoTimePopup/Frame/Message"), "No video available right now");
    EXPECT_FALSE(shown("GUI_/ExtraTimePopup"));
    click("GUI_/NoVideoTimePopup/Frame/BtnOK");
    EXPECT_FALSE(shown("GUI_/NoVideoTimePopup"));
    EXPECT_TRUE(shown("GUI_/ExtraTimePopup"));
    EXPECT_TRUE(BadLogic::pause);
}

TEST_F(RewardedVideosTest, ALifeForAnAlVideoFromTheMenusLivesPopup) {
    startNetworks("AM.fill=0,UA.fill=0");
    openMenu();
    LifeControl::SpendLife(3);
    ASSERT_EQ(LifeControl::GetLife(), 2);
    find("Canvas/BuyLifePopup")->setActive(true);
    // AL loads a rewarded video only once one is asked for: the first ask finds none.
    click("Canvas/BuyLifePopup/Frame/WatchAd");
    EXPECT_TRUE(shown("Canvas/NoVideoLifePopup"));
    click("Canvas/NoVideoLifePopup/Frame/okButtonPressed");
    runReal(0.6);
    click("Canvas/BuyLifePopup/Frame/WatchAd");
    runReal(0.1);
    ASSERT_NE(overlay(), nullptr);
    EXPECT_EQ(overlay()->request().network, "AL");
    runReal(4.1);
    EXPECT_EQ(LifeControl::GetLife(), 3);
    EXPECT_FALSE(shown("Canvas/BuyLifePopup"));
    runReal(2.0);
    EXPECT_EQ(LifeControl::GetLife(), 3);
}

TEST_F(RewardedVideosTest, FiftyCoinsForAnAmVideoInTheCoinStore) {
    startNetworks("");
    prefs().setString("MyCountryCodeis", "DE");  // a country where AM runs (without one it counts as PK)
    openMenu();
    const int before = CoinManager::coin;
    find("Canvas/UICoinsStore")->setActive(true);
    click("Canvas/UICoinsStore/Frame/WatchVideo");
    runReal(0.1);
    ASSERT_NE(overlay(), nullptr);
    EXPECT_EQ(overlay()->request().network, "AM");
    runReal(4.0);
    EXPECT_EQ(CoinManager::coin, before) << "paid before the video ended";
    runReal(0.5);  // the reward comes 0.2 s after the video, as the menu's time runs
    EXPECT_EQ(CoinManager::coin, before + 50);
    EXPECT_EQ(prefs().getInt("TotalCoins"), before + 50);
    engine.runFrame();
    EXPECT_EQ(textOf("Canvas/UICoinsStore/Frame/Balance/CoinsText"), std::to_string(before + 50));
    runReal(2.0);
    EXPECT_EQ(CoinManager::coin, before + 50);
}

TEST_F(RewardedVideosTest, TheMenusPopupsTellWhenThereIsNoVideo) {
    startNetworks("AM.fill=0,UA.fill=0,AL.fill=0");
    openMenu();
    find("Canvas/UICoinsStore")->setActive(true);
    click("Canvas/UICoinsStore/Frame/WatchVideo");
    EXPECT_TRUE(shown("Canvas/NoVideoCoinsPopup"));
    EXPECT_FALSE(shown("Canvas/UICoinsStore"));
    click("Canvas/NoVideoCoinsPopup/Frame/okButtonPressed");
    EXPECT_TRUE(shown("Canvas/UICoinsStore"));

    find("Canvas/UICoinsStore")->setActive(false);
    find("Canvas/BuyLifePopup")->setActive(true);
    click("Canvas/BuyLifePopup/Frame/WatchAd");
    EXPECT_TRUE(shown("Canvas/NoVideoLifePopup"));
    EXPECT_EQ(textOf("Canvas/NoVideoLifePopup/Frame/Message"), "No video available right now");
    EXPECT_FALSE(shown("Canvas/BuyLifePopup"));
}

}  // namespace
