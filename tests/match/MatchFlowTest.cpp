// A whole match on the real story scenes: the frozen countdown, the match timer and its pop-up,
// kill rewards, win and loss, the last level of a story, and the ways out of a match.
#include "MatchFixture.h"

#include "engine/physics/RigidBody.h"  // before the combat header: its joint handles need the full type

#include "combat/HealthScript.h"
#include "core/CoinManager.h"
#include "core/FadeScript.h"
#include "match/EnemiesManager.h"
#include "match/HealthBarControll.h"
#include "progression/TimePopup.h"

#include <vector>

namespace {

HealthScript* fighterHealth(const char* tag, int index = 0) {
    std::vector<engine::SceneObject*> found;
    engine::world().findAllWithTag(tag, found);
    if (index >= static_cast<int>(found.size())) return nullptr;
    return found[static_cast<std::size_t>(index)]->getComponent<HealthScript>();
}

// Kills every enemy still alive, one after another, as the kill booster does.
void killEnemy(int index = 0) {
    HealthScript* h = fighterHealth("Enemy", index);
    ASSERT_TRUE(h);
    h->death();
}

TEST_F(MatchTest, CountdownRunsFourRealSecondsWithTheSceneFrozen) {
    open("PathOfNinja_1");
    EXPECT_TRUE(BadLogic::pause);
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 0.0f);
    EXPECT_FALSE(shown("GUI_/MissionPanel"));  // a restart skips the mission panel
    EXPECT_FALSE(shown("GUI_/GUIPlay"));

    std::vector<std::string> seen;
    double goAt = -1.0;
    const double opened = engine.time().realTime();
    runUntil(
        [&] {
            if (shown("GUI_/Countdown/Number")) {
                const std::string t = textOf("GUI_/Countdown/Number");
                if (seen.empty() || seen.back() != t) seen.push_back(t);
                if (t == "GO!" && goAt < 0) goAt = engine.time().realTime();
            }
            if (BadLogic::pause) {
                EXPECT_FLOAT_EQ(engine.time().timeScale(), 0.0f);
            }
            return !BadLogic::pause;
        },
        8.0);
    EXPECT_EQ(seen, (std::vector<std::string>{"3", "2", "1", "GO!"}));
    // 0.5 s after the load the countdown starts; 4 s later play begins.
    EXPECT_NEAR(engine.time().realTime() - opened, 4.5, 0.1);
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 1.0f);
    EXPECT_TRUE(shown("GUI_/HUD/BtnPause"));
    EXPECT_TRUE(shown("GUI_/HUD/HealthBarEnemy"));
    EXPECT_FALSE(shown("GUI_/Countdown"));
    engine.runFrame();
    EXPECT_EQ(textOf("GUI_/HUD/TxtTime"), "79");  // the timer's first frame of play
}

TEST_F(MatchTest, TimePopupSellsFortySecondsOnceThenTheNextRunOutLoses) {
    openAndPlay("PathOfNinja_1");
    CoinManager::coin = 10;
    GUIScreenSpace* gui = GUIScreenSpace::Instance.get();
    gui->timer = 3.0f;
    ASSERT_TRUE(runUntil([&] { return shown("GUI_/ExtraTimePopup"); }, 5.0));
    EXPECT_LE(gui->timer, 1.0f);
    EXPECT_TRUE(BadLogic::pause);
    EXPECT_TRUE(BadLogic::isTimerPopup);
    EXPECT_EQ(prefs().getString("TimerPopup"), "true");
    EXPECT_TRUE(shown("GUI_/ExtraTimePopup/Frame/BtnVideo"));
    const float left = gui->timer;

    click("GUI_/ExtraTimePopup/Frame/BtnCoins");
    EXPECT_NEAR(gui->timer, left + 40.0f, 1e-4f);
    EXPECT_EQ(CoinManager::coin, 0);
    EXPECT_EQ(prefs().getInt("TotalCoins"), 0);
    EXPECT_EQ(prefs().getString("SecondTime"), "true");
    EXPECT_FALSE(BadLogic::pause);
    EXPECT_FALSE(shown("GUI_/ExtraTimePopup"));
    engine.runFrame();
    EXPECT_EQ(textOf("GUI_/HUD/CoinBox/TxtCoin"), "0");  // the match's coin label follows the purchase

    gui->timer = 2.0f;  // the second run-out: lost, no pop-up
    ASSERT_TRUE(runUntil([&] { return shown("GUI_/EndScreen"); }, 5.0));
    EXPECT_FALSE(shown("GUI_/ExtraTimePopup"));
    EXPECT_TRUE(shown("GUI_/EndScreen/Frame/TitleLose"));
    EXPECT_EQ(LifeControl::GetLife(), 4);
}

TEST_F(MatchTest, AfterAVideoTheNextPopupOffersCoinsOnly) {
    openAndPlay("PathOfNinja_1");
    CoinManager::coin = 5;  // too few for the coin option
    GUIScreenSpace* gui = GUIScreenSpace::Instance.get();
    gui->timer = 1.5f;
    ASSERT_TRUE(runUntil([&] { return shown("GUI_/ExtraTimePopup"); }, 3.0));
    click("GUI_/ExtraTimePopup/Frame/BtnCoins");  // refused: only a log line
    EXPECT_TRUE(shown("GUI_/ExtraTimePopup"));
    EXPECT_EQ(CoinManager::coin, 5);

    auto* popup = find("GUI_/ExtraTimePopup")->getComponent<TimePopup>();
    popup->rewarding();  // a video watched to the end
    EXPECT_GT(gui->timer, 15.0f);
    EXPECT_FALSE(BadLogic::isTimerPopup);

    gui->timer = 1.5f;
    ASSERT_TRUE(runUntil([&] { return shown("GUI_/ExtraTimePopup"); }, 3.0));
    EXPECT_EQ(prefs().getString("OnlyCoinsBtn"), "true");
    EXPECT_FALSE(shown("GUI_/ExtraTimePopup/Frame/BtnVideo"));
    click("GUI_/ExtraTimePopup/Frame/BtnClose");  // giving up loses the match
    EXPECT_TRUE(shown("GUI_/EndScreen/Frame/TitleLose"));
    EXPECT_TRUE(BadLogic::pause);
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 0.0f);
}

TEST_F(MatchTest, LastKillWinsAfterTheBannerAndPaysTheLevel) {
    openAndPlay("PathOfNinja_1");
    CoinManager::coin = 0;
    killEnemy();
    EXPECT_TRUE(BadLogic::win);
    EXPECT_EQ(CoinManager::coin, 5);
    EXPECT_EQ(textOf("GUI_/HUD/CoinBox/TxtCoin"), "5");
    EXPECT_EQ(textOf("GUI_/PanelWinLose/Banner"), "WIN!");
    EXPECT_FALSE(shown("GUI_/HUD/BtnPause"));
    const double at = engine.time().realTime();
    ASSERT_TRUE(runUntil([&] { return shown("GUI_/EndScreen"); }, 8.0));
    EXPECT_NEAR(engine.time().realTime() - at, 5.0, 0.1);
    EXPECT_TRUE(shown("GUI_/EndScreen/Frame/TitleWin"));
    EXPECT_TRUE(shown("GUI_/EndScreen/Frame/Normal/BtnNextLevel"));
    EXPECT_EQ(CoinManager::coin, 15);  // 5 for the kill, 10 for the level
    EXPECT_EQ(prefs().getInt("TotalCoins"), 15);
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 0.0f);
    EXPECT_EQ(LifeControl::GetLife(), 5);

    // The level list: the next level opens before the main menu loads.
    click("GUI_/EndScreen/Frame/Normal/BtnLevels");
    EXPECT_EQ(prefs().getInt("PathOfNinja2"), 0);
    // Up to the frame that loads the menu (which clears the flag once it has used it).
    ASSERT_TRUE(runUntil([&] { return engine.scenes().activeSceneIndex() == 0; }, 0.6));
    EXPECT_EQ(prefs().getInt("PathOfNinja2"), 4);
    EXPECT_EQ(prefs().getInt("ToLevel"), 1);
    EXPECT_EQ(engine.scenes().activeSceneIndex(), 0);
}

TEST_F(MatchTest, LastLevelOfAStoryPaysTenAndTwentyFiveAndOpensTheNextStory) {
    openAndPlay("PathOfNinja_15");
    CoinManager::coin = 0;
    ASSERT_TRUE(GUIManager::Instance->endMode);
    killEnemy(0);
    killEnemy(1);
    EXPECT_FALSE(BadLogic::win);
    killEnemy(2);
    EXPECT_TRUE(BadLogic::win);
    EXPECT_EQ(CoinManager::coin, 5 + 10 + 15);
    EXPECT_EQ(textOf("GUI_/PanelWinLose/Banner"), "Path of Ninja\r\nCompleted!");
    ASSERT_TRUE(runUntil([&] { return shown("GUI_/EndScreen"); }, 8.0));
    EXPECT_EQ(CoinManager::coin, 30 + 10 + 25);
    EXPECT_EQ(prefs().getInt("Gravity1"), 4);
    EXPECT_EQ(prefs().getInt("Gravityunlocked"), 1);

    // Next after the story's last level: back to the menu, opening on the story selection.
    click("GUI_/EndScreen/Frame/Normal/BtnNextLevel");
    ASSERT_TRUE(runUntil([&] { return engine.scenes().activeSceneIndex() == 0; }, 0.6));
    EXPECT_EQ(prefs().getString("UnlockNxtShoot"), "true");
    EXPECT_EQ(engine.scenes().activeSceneIndex(), 0);
}

TEST_F(MatchTest, KillRewardsRiseFiveTenFifteenAndStayAtFifteen) {
    openAndPlay("PathOfNinja_15");
    CoinManager::coin = 0;
    EnemiesManager* roster = EnemiesManager::Instance.get();
    std::vector<int> paid;
    for (int i = 0; i < 5; ++i) {
        const int before = CoinManager::coin;
        roster->removeEnemy_({0, 0, 0});
        paid.push_back(CoinManager::coin - before);
    }
    EXPECT_EQ(paid, (std::vector<int>{5, 10, 15, 15, 15}));
}

TEST_F(MatchTest, PlayerDeathShowsLoseThenTheEndScreenAndCostsALife) {
    openAndPlay("PathOfNinja_1");
    fighterHealth("Player")->death();
    EXPECT_TRUE(BadLogic::lose);
    runReal(0.1);
    EXPECT_EQ(textOf("GUI_/PanelWinLose/Banner"), "LOSE!");
    killEnemy();  // the enemy falling afterwards wins nothing
    EXPECT_FALSE(BadLogic::win);
    ASSERT_TRUE(runUntil([&] { return shown("GUI_/EndScreen"); }, 8.0));
    EXPECT_TRUE(shown("GUI_/EndScreen/Frame/TitleLose"));
    EXPECT_TRUE(shown("GUI_/EndScreen/Frame/LifeDecreasesImg"));
    EXPECT_FALSE(shown("GUI_/EndScreen/Frame/Normal/BtnNextLevel"));
    EXPECT_EQ(LifeControl::GetLife(), 4);
    EXPECT_EQ(prefs().getInt("Lifes"), 4);
}

TEST_F(MatchTest, PausingFreezesAndResumingRestoresTheNormalSpeed) {
    openAndPlay("PathOfNinja_1");
    SlowMotionScript::Instance->_SlowOnHit();
    engine.runFrame();
    click("GUI_/HUD/BtnPause");
    EXPECT_TRUE(BadLogic::pause);
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 0.0f);
    EXPECT_TRUE(shown("GUI_/PauseScreen"));
    EXPECT_FALSE(shown("GUI_/GUIPlay"));
    EXPECT_EQ(textOf("GUI_/PauseScreen/PanelSilver_Frame/TitlePause"), "GAME PAUSE");
    runReal(1.0);  // the slow-down ends in real time behind the pause
    click("GUI_/PauseScreen/PanelSilver_Frame/BtnResume");
    EXPECT_FALSE(BadLogic::pause);
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 1.0f);
    EXPECT_TRUE(shown("GUI_/GUIPlay"));

    // The boosters form of the same screen (the booster buttons themselves sit on the fight display).
    GUIScreenSpace::Instance->ClickBoosters();
    EXPECT_EQ(textOf("GUI_/PauseScreen/PanelSilver_Frame/TitlePause"), "USE BOOSTERS");
    EXPECT_FALSE(shown("GUI_/PauseScreen/PanelSilver_Frame/BtnRestart"));
    EXPECT_EQ(prefs().getString("FromBoostersBtn"), "false");
}

TEST_F(MatchTest, RestartFromThePauseScreenWithTheLastLifeGoesToTheLevelList) {
    openAndPlay("PathOfNinja_1");
    LifeControl::SpendLife(4);  // one life left
    ASSERT_EQ(LifeControl::GetLife(), 1);
    click("GUI_/HUD/BtnPause");
    click("GUI_/PauseScreen/PanelSilver_Frame/BtnRestart");
    EXPECT_EQ(prefs().getString("BtnName"), "restart");
    ASSERT_TRUE(shown("GUI_/LooseLifePopup"));
    click("GUI_/LooseLifePopup/Frame/BtnOK");
    EXPECT_EQ(LifeControl::GetLife(), 0);
    ASSERT_TRUE(runUntil([&] { return engine.scenes().activeSceneIndex() == 0; }, 0.6));
    EXPECT_EQ(prefs().getInt("ToLevel"), 1);
    EXPECT_EQ(engine.scenes().activeSceneIndex(), 0);
}

TEST_F(MatchTest, RestartReloadsAndSkipsTheMissionPanel) {
    openAndPlay("PathOfNinja_1");
    fighterHealth("Player")->death();
    ASSERT_TRUE(runUntil([&] { return shown("GUI_/EndScreen"); }, 8.0));
    click("GUI_/EndScreen/Frame/Normal/BtnRestart");
    engine.runFrames(2);  // the reload happens at the end of the frame, the opening in the next
    EXPECT_EQ(engine.scenes().activeSceneName(), "PathOfNinja_1");
    EXPECT_FALSE(shown("GUI_/MissionPanel"));
    EXPECT_TRUE(runUntil([] { return !BadLogic::pause; }, 6.0));
    EXPECT_EQ(prefs().getString("MODE_CONTINUE"), "PathOfNinja");
    EXPECT_EQ(prefs().getInt("LEVEL_CONTINUE"), 1);
}

TEST_F(MatchTest, NextLevelMarksAReplayOfAWonLevel) {
    openAndPlay("PathOfNinja_1");
    prefs().setInt("PathOfNinja2", 3);  // won before with three stars
    engine.scenes().registerScene("PathOfNinja_2", [](engine::World& w) { w.createObject("Level2"); });
    killEnemy();
    ASSERT_TRUE(runUntil([&] { return shown("GUI_/EndScreen"); }, 8.0));
    click("GUI_/EndScreen/Frame/Normal/BtnNextLevel");
    runReal(0.6);
    EXPECT_EQ(RAMMode::nameLevel, "2");
    EXPECT_TRUE(RAMMode::replay);
    EXPECT_EQ(prefs().getInt("PathOfNinja2"), 3);
    EXPECT_EQ(engine.scenes().activeSceneName(), "PathOfNinja_2");
}

TEST_F(MatchTest, NextLevelMissingFromTheBuildGoesToTheMainMenu) {
    openAndPlay("PathOfNinja_14");
    RAMMode::nameLevel = "15";  // a record that promises a 16th level, which no table holds
    RAMMode::maxlevel = 16;
    GUIManager::Instance->endMode = false;
    for (int i = 0; fighterHealth("Enemy", i); ++i)
        killEnemy(i);
    ASSERT_TRUE(runUntil([&] { return shown("GUI_/EndScreen"); }, 8.0));
    click("GUI_/EndScreen/Frame/Normal/BtnNextLevel");
    runReal(0.6);
    EXPECT_EQ(engine.scenes().activeSceneIndex(), 0);
    EXPECT_EQ(RAMMode::nameLevel, "15");
}

TEST_F(MatchTest, StoryLevelWaitsAtTheMissionPanelUntilStart) {
    prefs().setInt("NEVERSHOWAGAIN", 1);  // no controls tutorial in front of the panel
    open("PathOfNinja_1", false);
    runReal(2.0);
    EXPECT_TRUE(shown("GUI_/MissionPanel"));
    EXPECT_FALSE(shown("GUI_/Countdown"));
    EXPECT_TRUE(BadLogic::pause);
    click("GUI_/MissionPanel/Frame/BtnStart");
    EXPECT_FALSE(shown("GUI_/MissionPanel"));
    EXPECT_TRUE(runUntil([] { return !BadLogic::pause; }, 5.0));
}

TEST_F(MatchTest, LayoutSwitchStoresTheSideAndTheNextSceneOpensWithIt) {
    openAndPlay("PathOfNinja_1");
    EXPECT_TRUE(shown("GUI_/GUIPlay/CanvasJoyLeft"));  // "JOY_LEFT" 0: the left-hand layout
    EXPECT_FALSE(shown("GUI_/GUIPlay/CanvasJoyRight"));
    EXPECT_TRUE(shown("GUI_/GUIPlay/BtnJoyLeft"));
    click("GUI_/GUIPlay/BtnJoyLeft");
    EXPECT_EQ(prefs().getInt("JOY_LEFT"), 1);
    EXPECT_TRUE(shown("GUI_/GUIPlay/CanvasJoyRight"));
    EXPECT_FALSE(shown("GUI_/GUIPlay/CanvasJoyLeft"));
    EXPECT_TRUE(shown("GUI_/GUIPlay/BtnJoyRight"));

    open("PathOfNinja_1");
    runReal(5.0);
    EXPECT_TRUE(shown("GUI_/GUIPlay/CanvasJoyRight"));
    EXPECT_FALSE(shown("GUI_/GUIPlay/CanvasJoyLeft"));
}

TEST_F(MatchTest, HealthBarFollowsThePublishedDamage) {
    openAndPlay("PathOfNinja_1");
    // The bar keeps the full health read when it was shown; six points of damage of eight: 0.25.
    auto* bar = find("GUI_/HUD/HealthBar")->getComponent<HealthBarControll>();
    bar->totalHealth = 8.0f;
    prefs().setInt("TotalDame1", 6);
    prefs().setString("DameChanged1", "true");
    engine.runFrame();
    EXPECT_FLOAT_EQ(bar->fill(), 0.25f);
    EXPECT_EQ(prefs().getString("DameChanged1"), "false");
    prefs().setInt("TotalDame1", 7);  // no new value announced: the bar stays
    engine.runFrame();
    EXPECT_FLOAT_EQ(bar->fill(), 0.25f);
}

TEST_F(MatchTest, EscapePausesAndResumesAMatch) {
    openAndPlay("PathOfNinja_1");
    engine::Input::current()->requestPause();  // Escape, a gamepad's start, or the focus lost
    engine.runFrame();
    EXPECT_TRUE(BadLogic::pause);
    EXPECT_TRUE(shown("GUI_/PauseScreen"));
    engine::Input::current()->requestPause();
    engine.runFrame();
    EXPECT_FALSE(BadLogic::pause);
    EXPECT_FALSE(shown("GUI_/PauseScreen"));
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 1.0f);
}

TEST_F(MatchTest, EscapePausesAndResumesATwoPlayerMatchButNotUnderItsLifePopup) {
    openAndPlay("2 Player");
    engine::Input::current()->requestPause();
    engine.runFrame();
    EXPECT_TRUE(BadLogic::pause);
    EXPECT_TRUE(shown("GUI_/SoloMode/PausePanel"));
    click("GUI_/SoloMode/PausePanel/Frame/BtnRestart");  // the life-loss question is on top
    engine::Input::current()->requestPause();
    engine.runFrame();
    EXPECT_TRUE(shown("GUI_/SoloMode/LooseLifePopup"));
    click("GUI_/SoloMode/LooseLifePopup/Frame/BtnCancel");
    engine::Input::current()->requestPause();
    engine.runFrame();
    EXPECT_FALSE(BadLogic::pause);
    EXPECT_FALSE(shown("GUI_/SoloMode/PausePanel"));
    EXPECT_TRUE(shown("GUI_/CanvasPlayerSecond"));
}

TEST_F(MatchTest, RatingPromptAtTheThirdWinThenEverySecondUntilRated) {
    openAndPlay("PathOfNinja_1");
    GUIManager* gui = GUIManager::Instance.get();
    engine::SceneObject* popup = engine.world().createObject("RatePopup");
    popup->setActive(false);
    gui->ratePopup = popup;
    std::vector<int> shownAt;
    for (int win = 1; win <= 7; ++win) {
        gui->gameOverCounter = prefs().getInt("gameOverCounter", 1);  // read at every match start
        popup->setActive(false);
        gui->ratingThing();
        if (popup->activeSelf()) shownAt.push_back(win);
    }
    EXPECT_EQ(shownAt, (std::vector<int>{3, 5, 7}));
    prefs().setString("rateUs", "true");
    gui->gameOverCounter = 2;
    popup->setActive(false);
    gui->ratingThing();
    EXPECT_FALSE(popup->activeSelf());
}

TEST_F(MatchTest, LeavingFadesOutAndLoadsAfterItsRealTimeDelay) {
    struct Way {
        const char* button;
        double fade;   // seconds of the fade-out
        double delay;  // real seconds before the load
    };
    const Way ways[] = {{"GUI_/EndScreen/Frame/Normal/BtnMenu", 0.15, 0.25},
                        {"GUI_/EndScreen/Frame/Normal/BtnLevels", 0.5, 0.5}};
    for (const Way& way : ways) {
        openAndPlay("PathOfNinja_1");
        engine::world().findWithTag("Player")->getComponent<HealthScript>()->death();
        ASSERT_TRUE(runUntil([&] { return shown("GUI_/EndScreen"); }, 8.0));
        auto* fade = find("FadeCanvas")->getComponent<FadeScript>();
        const double at = engine.time().realTime();
        click(way.button);
        EXPECT_TRUE(fade->isLoadOut) << way.button;
        EXPECT_FLOAT_EQ(fade->timeMax, static_cast<float>(way.fade));
        ASSERT_TRUE(runUntil([&] { return engine.scenes().activeSceneIndex() == 0; }, 2.0)) << way.button;
        EXPECT_NEAR(engine.time().realTime() - at, way.delay, 0.05) << way.button;
    }
}

TEST_F(MatchTest, LeavingFromThePauseScreenAsksFirstAndCostsALifeOnlyWhenConfirmed) {
    openAndPlay("PathOfNinja_1");
    click("GUI_/HUD/BtnPause");
    click("GUI_/PauseScreen/PanelSilver_Frame/BtnLevels");
    EXPECT_EQ(prefs().getString("BtnName"), "toLevels");
    ASSERT_TRUE(shown("GUI_/LooseLifePopup"));
    click("GUI_/LooseLifePopup/Frame/BtnCancel");  // changing one's mind costs nothing
    EXPECT_FALSE(shown("GUI_/LooseLifePopup"));
    EXPECT_TRUE(shown("GUI_/PauseScreen"));
    EXPECT_EQ(LifeControl::GetLife(), 5);

    // The level list: a life spent, the fade of half a second, then the menu on its level list.
    click("GUI_/PauseScreen/PanelSilver_Frame/BtnLevels");
    auto* fade = find("FadeCanvas")->getComponent<FadeScript>();
    const double at = engine.time().realTime();
    click("GUI_/LooseLifePopup/Frame/BtnOK");
    EXPECT_EQ(LifeControl::GetLife(), 4);
    EXPECT_FALSE(shown("GUI_/LooseLifePopup"));
    EXPECT_TRUE(fade->isLoadOut);
    EXPECT_FLOAT_EQ(fade->timeMax, 0.5f);
    EXPECT_EQ(prefs().getInt("PathOfNinja2"), 0);  // a level left unfinished opens nothing
    ASSERT_TRUE(runUntil([&] { return engine.scenes().activeSceneIndex() == 0; }, 2.0));
    EXPECT_NEAR(engine.time().realTime() - at, 0.5, 0.05);
    EXPECT_EQ(prefs().getInt("ToLevel"), 1);
    EXPECT_EQ(prefs().getInt("PathOfNinja2"), 0);

    // A restart with lives to spare: one spent, the level reloaded straight to its countdown.
    openAndPlay("PathOfNinja_1");
    const int lives = LifeControl::GetLife();
    RAMMode::replayLevel = false;
    click("GUI_/HUD/BtnPause");
    click("GUI_/PauseScreen/PanelSilver_Frame/BtnRestart");
    click("GUI_/LooseLifePopup/Frame/BtnOK");
    EXPECT_EQ(LifeControl::GetLife(), lives - 1);
    EXPECT_TRUE(RAMMode::replayLevel);
    engine.runFrames(2);
    EXPECT_EQ(engine.scenes().activeSceneName(), "PathOfNinja_1");
    EXPECT_FALSE(shown("GUI_/MissionPanel"));
    EXPECT_TRUE(runUntil([] { return !BadLogic::pause; }, 6.0));
}

}  // namespace
