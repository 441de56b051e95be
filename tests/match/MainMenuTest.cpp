// The main menu at build index 0: the first-run set-up, the screens and the moves between them,
// the two-player choice, the exit, and time running again once a match is left.
#include "MenuFixture.h"

#include "core/SharedPreferences.h"
#include "progression/LevelManager.h"
#include "progression/Multiplayer.h"
#include "services/social/SocialService.h"

#include <algorithm>

namespace {

// Checks the store before the scene loads, because the first run writes to it, and then reads back
// what that run left.
TEST_F(MenuTest, FirstRunMakesTheFirstLevelPlayableWithTenCoinsThreeBoostersAndFiveLives) {
    // A fresh install reads every fixed key as its table default.
    for (const PreferenceKey& key : SharedPreferences::Keys) {
        // Text keys are compared as text; the other types all go through getFloat, as the table
        // keeps their default as a number.
        if (key.type == PreferenceKey::Type::String)
            EXPECT_EQ(prefs().getString(key.name, key.defaultText), key.defaultText) << key.name;
        else
            EXPECT_FLOAT_EQ(prefs().getFloat(key.name, key.defaultNumber), key.defaultNumber) << key.name;
    }
    ASSERT_TRUE(engine.scenes().loadNow("Start"));
    // The set-up runs as the scene starts, so frames have to pass before its results are read.
    engine.runFrames(2);
    EXPECT_EQ(prefs().getInt("FirstTimePlayGame"), 1);
    EXPECT_EQ(prefs().getInt("PathOfNinja1"), 4);
    EXPECT_EQ(prefs().getInt("PathOfNinjaunlocked"), 1);
    EXPECT_EQ(prefs().getInt("TotalCoins"), 10);
    EXPECT_EQ(prefs().getInt("BOOSTER_STRENGH"), 3);
    EXPECT_EQ(prefs().getInt("SOUND"), 1);
    EXPECT_EQ(prefs().getInt("VIBRATION"), 0);
    EXPECT_EQ(prefs().getInt("DAYLATE"), 10);
    EXPECT_EQ(prefs().getInt("MONTHLATE"), 3);
    EXPECT_EQ(prefs().getInt("DAYCOUNT"), 1);
    EXPECT_FLOAT_EQ(prefs().getFloat("GAMESPEED"), 1.0f);
    EXPECT_FLOAT_EQ(BadLogic::speedVelocity, 1.0f);
    EXPECT_EQ(LifeControl::GetLife(), 5);
    EXPECT_TRUE(StartManager::Instance->firstTimePlayGame);
    EXPECT_EQ(SharedPreferences::find("gameOverCounter")->defaultNumber, 1.0f);
    EXPECT_EQ(SharedPreferences::find("PathOfNinja3"), nullptr);  // composed keys are not in the table
}

// Only a stored 1 counts as done. A stored 2 repeats the set-up just as a missing flag does, and
// 700 coins become 10.
TEST_F(MenuTest, TheFirstRunIsRepeatedOnlyWhenItsFlagIsNotOne) {
    struct Case {
        const char* flag;  // stored "FirstTimePlayGame" ("" = never written)
        bool repeated;
    };
    for (const Case c : {Case{"", true}, Case{"0", true}, Case{"2", true}, Case{"1", false}}) {
        SCOPED_TRACE(c.flag);
        // Each round needs an empty store, because opening the menu leaves the flag at 1.
        freshInstall();
        // Both values differ from what the first run writes (10 and 3), so a repeat and a skip
        // give different results.
        prefs().setInt("TotalCoins", 700);
        prefs().setInt("BOOSTER_KILL", 0);
        // The empty text stands for a key left unwritten; std::stoi would throw on it.
        if (*c.flag) prefs().setInt("FirstTimePlayGame", std::stoi(c.flag));
        openMenu();
        EXPECT_EQ(StartManager::Instance->firstTimePlayGame, c.repeated);
        EXPECT_EQ(prefs().getInt("TotalCoins"), c.repeated ? 10 : 700);
        EXPECT_EQ(prefs().getInt("BOOSTER_KILL"), c.repeated ? 3 : 0);
        EXPECT_EQ(prefs().getInt("FirstTimePlayGame"), 1);
    }
}

TEST_F(MenuTest, FirstLaunchShowsTheStartScreenAndPlayLeadsToTheStorySelection) {
    openMenu(true);
    EXPECT_TRUE(shown("Canvas/GUIStart"));
    EXPECT_FALSE(shown("Canvas/GUISelectMode"));
    EXPECT_FALSE(shown("Canvas/GUISelect"));
    EXPECT_FALSE(shown("Canvas/GUIContinue"));
    EXPECT_TRUE(shown("Canvas/winDaily"));  // day 1 is waiting to be collected
    // The daily window is open at this point, so it is closed before play is tapped. An empty
    // result from steps() means that every step went through.
    EXPECT_EQ(steps("tap-op DailyManager.clickBackDaily\n"
                    "tap-op StartManager.one_player\n"
                    "expect-shown Canvas/GUISelectMode\n"
                    "expect-hidden Canvas/GUIStart\n"
                    "expect-hidden Canvas/GUIContinue\n"),
              "");
    EXPECT_EQ(cameraIndex(), 0);
}

TEST_F(MenuTest, AfterALevelWasStartedPlayLeadsToTheContinueScreen) {
    prefs().setInt("FirstTimePlayGame", 1);
    // This flag, which starting a level writes, is what sends play to the continue screen instead
    // of the story selection.
    prefs().setString("XYZ", "true");
    prefs().setString("MODE_CONTINUE", "PathOfNinja");
    // The panel joins the story's display name to this number: PathOfNinja and 2 give "< Path of
    // Ninja 2 >".
    prefs().setInt("LEVEL_CONTINUE", 2);
    prefs().setInt("BESTKILL", 17);
    openMenu();
    EXPECT_EQ(steps("tap-op StartManager.one_player\n"
                    "expect-shown Canvas/GUIContinue\n"
                    "expect-hidden Canvas/GUISelectMode\n"
                    "expect-text Canvas/GUIContinue/TxtInfo \"< Path of Ninja 2 >\"\n"
                    "expect-text Canvas/GUIContinue/TxtBestKill \"< best kill = 17 >\"\n"
                    "expect-shown @ContinueScript.ContinueBtn\n"),
              "");
}

// Each case starts from a newly opened menu, walks to the screen the move belongs to, performs the
// one operation and then checks one panel that must show, one that must not, and where the camera
// heads.
TEST_F(MenuTest, EveryScreenChangeShowsItsPanelsAndMovesTheCamera) {
    struct Case {
        const char* setUp;  // steps that lead to the screen the move starts from
        const char* op;     // the StartManager operation
        const char* shownAfter;
        const char* hiddenAfter;
        int camera;
    };
    // A camera value of -2 means that the case does not check the camera.
    const Case cases[] = {
        {"", "one_player", "GUISelectMode", "GUIStart", 0},
        {"tap-op StartManager.one_player\n", "modeMan_back", "GUIStart", "GUISelectMode", 1},
        {"tap-op StartManager.one_player\ntap-op ButtonMode[0].OnClickButton\n", "levelMan_clickBack",
         "GUISelectMode", "GUISelect", 0},
        {"", "click_Options", "GUIOptions", "GUIComingSoon", -2},
        {"tap-op StartManager.click_Options\n", "click_Back_Options", "GUIStart", "GUIOptions", 1},
        {"", "click_Exit", "GUIExit", "GUIComingSoon", -2},
        {"tap-op StartManager.click_Exit\n", "click_No_Exit", "GUIStart", "GUIExit", -2},
        {"", "click_Boosters", "Store/ChooseStore", "GUIComingSoon", 1},
        {"tap-op StartManager.click_Boosters\ntap-op ChooseStore.OnBoosterStore\n", "clik_Back_Boosters",
         "Store/ChooseStore", "Store/GUIBoosters", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        // Wipes the store and opens the menu again, so no case depends on the screens or
        // preferences left by the one before.
        freshInstall();
        openMenu();
        ASSERT_EQ(steps(c.setUp), "");
        // Cleared after the set-up steps, which can move the camera too. For modeMan_back,
        // one_player has already aimed it at 0, and the 1 expected must come from the move under
        // test.
        EffectFadeCamera::Instance->target = {};
        ASSERT_EQ(steps(std::string("tap-op StartManager.") + c.op + "\n"), "");
        EXPECT_TRUE(shown(std::string("Canvas/") + c.shownAfter));
        EXPECT_FALSE(shown(std::string("Canvas/") + c.hiddenAfter));
        // Lets -2 skip the comparison.
        if (c.camera >= -1) {
            EXPECT_EQ(cameraIndex(), c.camera);
        }
    }
}

// The screen lies over the menu, so closing it must uncover the start screen, with no coming-soon
// panel left behind.
TEST_F(MenuTest, LeaderboardsOpensTheLeaderboardScreenOverTheStartScreenAndCloseReturns) {
    engine.addModule(makeSocialService(""));  // no score server: the player's own bests
    openMenu();
    ASSERT_EQ(steps("tap-op LeaderboardController.showLeaderBoardsUI\n"), "");
    EXPECT_TRUE(shown("LeaderboardScreen/Frame"));
    EXPECT_EQ(steps("expect-text LeaderboardScreen/Frame/Status \"Online leaderboards are off: no score server is set. "
                    "These are your own bests.\"\n"
                    "expect-text LeaderboardScreen/Frame/Stars/Best 0\n"
                    "tap-op LeaderboardScreen.close\n"
                    "expect-shown Canvas/GUIStart\n"),
              "");
    EXPECT_FALSE(shown("LeaderboardScreen/Frame"));
    EXPECT_FALSE(shown("Canvas/GUIComingSoon"));
}

// Two things together choose the story list: the stored ToLevel flag and the story name held in
// RAMMode. The flag works once, as opening the menu sets it back to 0, which is why the second
// openMenu() lands on the start screen.
TEST_F(MenuTest, ReturningWithToLevelOpensThatStorysLevelListAndClearsTheFlag) {
    prefs().setInt("FirstTimePlayGame", 1);
    prefs().setInt("ToLevel", 1);
    prefs().setInt("PathOfNinja1", 2);
    // Held in a static, not in the preference store, so it has to be set before the menu opens and
    // reads it.
    RAMMode::nameMode = "PathOfNinja";
    openMenu();
    EXPECT_TRUE(shown("Canvas/GUISelect"));
    EXPECT_FALSE(shown("Canvas/GUIStart"));
    EXPECT_FALSE(shown("Canvas/GUISelectMode"));
    EXPECT_EQ(cameraIndex(), 1);
    EXPECT_EQ(prefs().getInt("ToLevel"), 0);
    EXPECT_EQ(LevelManager::Instance->key, "PathOfNinja");
    EXPECT_EQ(textOf("Canvas/GUISelect/Title"), "Path of Ninja");
    // The next launch starts on the start screen.
    openMenu();
    EXPECT_TRUE(shown("Canvas/GUIStart"));
    EXPECT_FALSE(shown("Canvas/GUISelect"));
}

TEST_F(MenuTest, BackFromAFinishedStoryLandsOnTheStartScreenAfterAskingForTheStartAdvert) {
    prefs().setInt("FirstTimePlayGame", 1);
    prefs().setString("XYZ", "true");
    // The flag is used up while the menu opens: it must read "false" afterwards.
    prefs().setString("UnlockNxtShoot", "true");
    prefs().setString("ThisisFirstGame", "true");  // not the installation's first start-up placement
    // Must exist before openMenu(), since the line looked for is logged while the menu opens.
    engine::LogCapture log;
    openMenu();
    EXPECT_EQ(prefs().getString("UnlockNxtShoot"), "false");
    EXPECT_TRUE(shown("Canvas/GUIStart"));
    EXPECT_FALSE(shown("Canvas/GUISelectMode"));
    EXPECT_FALSE(shown("Canvas/GUIContinue"));
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "show popup ads is 1"));  // the start-up placement ran
}

// The round without lives comes first and hands the lives back at its end, so the second round
// starts with lives to play.
TEST_F(MenuTest, TwoPlayerWithoutLivesShowsTheMessageAndAsksForTheStartAdvertEitherWay) {
    prefs().setString("ThisisFirstGame", "true");  // not the installation's first start-up placement
    openMenu();
    for (bool noLives : {true, false}) {
        SCOPED_TRACE(noLives);
        if (noLives) LifeControl::SpendLife(5);
        // A new capture for each round, so the second cannot pass on a line logged in the first.
        engine::LogCapture log;
        ASSERT_EQ(steps("tap-op Multiplayer.clickMultiplayer\n"), "");
        EXPECT_EQ(shown("Canvas/NoLifeMsg"), noLives);
        EXPECT_EQ(shown("Canvas/GUIVersus"), !noLives);
        // The start-up placement ran (its switch is whatever the remote settings stored meanwhile).
        EXPECT_TRUE(std::any_of(log.lines().begin(), log.lines().end(), [](const engine::LogLine& l) {
            // Only the beginning of the line is matched, because the number after it may vary.
            return l.level == engine::LogLevel::Error && l.text.rfind("show popup ads is ", 0) == 0;
        }));
        // Only the first round has a message to close. The second runs no steps, so the versus
        // screen is still up when the fists are chosen below.
        ASSERT_EQ(steps(noLives ? "tap-op NoLifePopup.OnBackBtn\n" : ""), "");
        if (noLives) LifeControl::AddLife(5);
    }
    // Fists: the blocker, the music stops, "2 Player" after 0.5 s of real time.
    Multiplayer::Instance->click_classic();
    // Checks either side of the half second: at 0.45 s the menu is still active behind the
    // blocker, and at 0.55 s the fight scene is.
    runReal(0.45);
    EXPECT_TRUE(shown("Canvas/panelBlock"));
    EXPECT_EQ(engine.scenes().activeSceneName(), "Start");
    runReal(0.1);
    EXPECT_EQ(engine.scenes().activeSceneName(), "2 Player");
}

TEST_F(MenuTest, EndlessLoadsAfterAQuarterSecondAndTheBoxersAfterHalfASecond) {
    struct Case {
        void (*start)();
        const char* scene;
        double before;
    };
    // Each entry is a plain function that looks up Instance when called. That matters because the
    // menu is opened again for every case, after this table has been built.
    const Case cases[] = {{[] { StartManager::Instance->click_EndlessMode(); }, "EndlessMode", 0.2},
                          {[] { StartManager::Instance->click_2Player(); }, "2 Player", 0.2},
                          {[] { Multiplayer::Instance->click_Boxer(); }, "2PlayerBoxer", 0.45}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        // The case before ended in another scene, so the menu has to be loaded again.
        openMenu();
        c.start();
        runReal(c.before);
        EXPECT_EQ(engine.scenes().activeSceneName(), "Start");
        runReal(0.1);
        EXPECT_EQ(engine.scenes().activeSceneName(), c.scene);
    }
}

TEST_F(MenuTest, EscapeIsBackOnEveryScreenAndOnTheStartScreenAsksToQuit) {
    openMenu();
    engine::Input& input = *engine::Input::current();
    // One full key press: a frame runs between down and up so that the game sees the key held, and
    // the release makes the next call a new press.
    auto escape = [&] {
        engine::InputEvent down{engine::InputEvent::Type::KeyDown, engine::key::Escape, 0};
        input.handleEvent(down);
        engine.runFrame();
        input.handleEvent({engine::InputEvent::Type::KeyUp, engine::key::Escape, 0});
        runReal(0.3);  // the screen's fade swallows presses meanwhile
    };
    ASSERT_EQ(steps("tap-op StartManager.one_player\ntap-op ButtonMode[0].OnClickButton\n"), "");
    ASSERT_TRUE(shown("Canvas/GUISelect"));
    escape();
    EXPECT_TRUE(shown("Canvas/GUISelectMode"));
    escape();
    EXPECT_TRUE(shown("Canvas/GUIStart"));
    escape();
    EXPECT_TRUE(shown("Canvas/GUIExit"));
    // Escape on the exit question answers no: the panel closes and no quit is requested.
    escape();  // no
    EXPECT_FALSE(shown("Canvas/GUIExit"));
    EXPECT_FALSE(engine.quitRequested());
    // Brings the exit question up again, this time to answer it with yes.
    escape();
    ASSERT_EQ(steps("tap-op StartManager.click_Yes_Exit\n"), "");
    EXPECT_TRUE(engine.quitRequested());
}

TEST_F(MenuTest, TheLivesTimerRunsOnTheMenuAfterAMatchWasLeft) {
    openMenu();
    open("PathOfNinja_1");  // a fight scene freezes the game when it opens
    ASSERT_FLOAT_EQ(engine.time().timeScale(), 0.0f);
    // Leaving takes two calls: this one asks to go to the levels, and the next confirms the loss
    // of a life, which takes the five lives given by open() to 4.
    GUIManager::Instance->click_ToLevelsOfPause();
    GUIManager::Instance->ClickOKBtnOfLooseLifePopup();  // leaving costs a life
    // Measured in real time, as game time stands still in the frozen fight scene.
    runReal(1.0);
    ASSERT_EQ(engine.scenes().activeSceneName(), "Start");
    EXPECT_EQ(LifeControl::GetLife(), 4);
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 1.0f);
    const std::string before = textOf("Canvas/TopBar/Lives/Timer");
    // Read once the menu is back with a life missing, so the countdown is already running. Two
    // seconds later it must be lower by 2, give or take 0.05 s, which is three frames.
    const float timer = LifeControl::RestLifeTimer;
    runReal(2.0);
    EXPECT_NEAR(LifeControl::RestLifeTimer, timer - 2.0f, 0.05f);
    EXPECT_NE(textOf("Canvas/TopBar/Lives/Timer"), before);
    EXPECT_NE(textOf("Canvas/TopBar/Lives/Timer"), "Full");
}

}  // namespace

namespace {

// The level stored for continuing is checked against the story's length. Level 16 of 15 shows "<
// Unavailable >" with no button, while level 15 can be resumed and must carry the story's end with
// it.
TEST_F(MenuTest, TheContinuePanelResumesAStorysLastLevelAsItsLastAndOffersNoLevelTheBuildLacks) {
    struct Case {
        int level;
        bool available;
    };
    for (const Case c : {Case{16, false}, Case{15, true}}) {  // the story has 15 levels
        SCOPED_TRACE(c.level);
        freshInstall();
        // These statics outlive freshInstall(). Clearing them means that the maxlevel and
        // keyModeNext checked below must be filled in by the continue panel, not left over from
        // earlier.
        RAMMode::reset();  // a new run of the game: nothing remembered of the stories
        prefs().setInt("FirstTimePlayGame", 1);
        prefs().setString("XYZ", "true");
        prefs().setString("MODE_CONTINUE", "PathOfNinja");
        prefs().setInt("LEVEL_CONTINUE", c.level);
        openMenu();
        ASSERT_EQ(steps("tap-op StartManager.one_player\n"), "");
        EXPECT_EQ(textOf("Canvas/GUIContinue/TxtInfo"),
                  c.available ? "< Path of Ninja " + std::to_string(c.level) + " >" : "< Unavailable >");
        EXPECT_EQ(shown("Canvas/GUIContinue/OnClickContinue"), c.available);
        // With no button to press, the round for level 16 ends here.
        if (!c.available) continue;
        // The wait gives the delayed load time to finish before the active scene is read.
        ASSERT_EQ(steps("tap-op ContinueScript.OnClickContinue\nwait 1\n"), "");
        ASSERT_EQ(engine.scenes().activeSceneName(), "PathOfNinja_15");
        EXPECT_EQ(RAMMode::maxlevel, 15);
        EXPECT_EQ(RAMMode::keyModeNext, "Gravity");
        ASSERT_TRUE(GUIManager::Instance);
        EXPECT_TRUE(GUIManager::Instance->endMode);  // winning it opens the next story
    }
}

}  // namespace
