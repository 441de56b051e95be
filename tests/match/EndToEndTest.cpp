// The whole game, headless, from the main menu: scripted runs with the player bots that play a
// story level to its win and back to its level list, an endless run to its end, and a two-player
// match to its end panel.
#include "app/Application.h"
#include "app/CommandLine.h"
#include "engine/ScratchFolder.h"  // tests/engine

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

int runScript(const ScratchFolder& folder, const std::string& steps, bool bot2, const char* clock = nullptr) {
    const std::string file = folder.file("run.txt");
    std::ofstream(file) << steps;
    AppOptions options;
    options.headless = true;
    options.dataDir = folder.file("data");
    options.assetDir = LIMBFALL_TEST_ASSET_DIR;
    options.script = file;
    options.seed = 3;
    options.bot = true;
    options.bot2 = bot2;
    if (clock) options.clock = clock;
    options.settingsUrl = "http://127.0.0.1:9/settings";  // nothing outside the machine is asked
    options.lookupUrl = "http://127.0.0.1:9/lookup";
    testing::internal::CaptureStderr();
    const int status = Application(options).run();
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 0) << errors;
    return status;
}

// The steps from a fresh install's first menu to the first level: the daily reward for later,
// play, the first story, its level 1.
const char* kToTheFirstLevel =
    "wait 1.5\n"
    "tap-op DailyManager.clickBackDaily\n"
    "wait 0.5\n"
    "tap-op StartManager.one_player\n"
    "wait 0.5\n"
    "tap-op ButtonMode[0].OnClickButton\n"
    "wait 0.5\n"
    "tap @LevelManager.btnLevels[0]\n"
    "wait 1\n";

TEST(EndToEndTest, BotWinsTheFirstStoryLevel) {
    ScratchFolder folder;
    runScript(folder,
              std::string(kToTheFirstLevel) +
                  "expect-scene PathOfNinja_1\n"
                  "expect-shown canvasTutorial\n"  // a first run: the controls tutorial, then the missions
                  "wait 1.5\n"
                  "expect-shown GUI_/MissionPanel\n"
                  "wait 90\n"
                  "expect-shown GUI_/EndScreen/Frame/TitleWin\n"
                  "expect-pref TotalCoins 25\n"  // 10 at the first run, 5 for the kill, 10 for the level
                  "expect-pref Lifes 5\n"
                  "expect-pref MODE_CONTINUE PathOfNinja\n"
                  "tap LEVELS\n"
                  "wait 1\n"
                  "expect-scene Start\n"
                  "expect-pref PathOfNinja2 4\n"
                  // The menu used the flag: it opened on the level list and cleared it.
                  "expect-shown Canvas/GUISelect\n"
                  "expect-pref ToLevel 0\n",
              false);
}

// A new player's first story level, start to end: the controls tutorial, the missions, the fight
// with the health booster's lesson on the first fall to three quarters (the bot taps the pop-up),
// the win, the end screen's ticks, and the level list with the level's two stars.
TEST(EndToEndTest, ANewPlayerIsTaughtThenPlaysTheFirstLevelForItsStars) {
    ScratchFolder folder;
    const std::string panel = "GUI_/MissionPanel/Frame/Missions/";
    const std::string end = "GUI_/EndScreen/Frame/Normal/Missions/";
    const std::string menu = kToTheFirstLevel;
    runScript(folder,
              menu.substr(0, menu.size() - std::string("wait 1\n").size()) +
                  "wait 1.3\n"  // the level has faded in; the bot would tap what waits after 1.5 s
                  "expect-scene PathOfNinja_1\n"
                  "expect-shown canvasTutorial/Frame/JoystickTip\n"
                  "expect-hidden GUI_/MissionPanel\n"
                  "tap-op TutorialManager.TipControl\n"
                  "expect-shown canvasTutorial/Frame/ControlTip\n"
                  "tap-op TutorialManager.clickDone\n"
                  "frames 2\n"
                  "expect-shown GUI_/MissionPanel\n"
                  "expect-text " +
                  panel +
                  "MissionC/Text \"> 30% health left\"\n"
                  "expect-shown " +
                  panel +
                  "MissionA/Mark/Cross\n"
                  "expect-hidden " +
                  panel +
                  "MissionA/Mark/Tick\n"
                  "tap-op PanelMission.clickStart\n"
                  "wait 90\n"
                  "expect-shown GUI_/EndScreen/Frame/TitleWin\n"
                  "expect-pref isTutorial1Finished true\n"  // the lesson used a health booster
                  "expect-pref BOOSTER_HEALTH 2\n"
                  "expect-shown " +
                  end +
                  "MissionA/Mark/Tick\n"
                  "expect-shown " +
                  end +
                  "MissionB/Mark/Cross\n"  // a booster was used
                  "expect-shown " +
                  end +
                  "MissionC/Mark/Tick\n"
                  "expect-pref PathOfNinja1 2\n"
                  "expect-pref PathOfNinja1MissionA 1\n"
                  "expect-pref PathOfNinja1MissionC 1\n"
                  "tap-op GUIManager.click_ToLevels\n"
                  "wait 1\n"
                  "expect-scene Start\n"
                  "expect-shown Canvas/GUISelect\n"
                  "expect-shown @ButtonLevel[0].sprStar[0]\n"
                  "expect-shown @ButtonLevel[0].sprStar[1]\n"
                  "expect-hidden @ButtonLevel[0].sprStar[2]\n"
                  "expect-pref PathOfNinja2 4\n",
              false);
}

// A new player: the menu, the first story, its first level left once through the pause screen
// (a life), then played to a win; the level list shows level 2 open; back on the story selection
// the lives timer runs, also over the time of the match (the game's clock runs with it).
TEST(EndToEndTest, ANewPlayerWinsTheFirstLevelFromTheMenuAndSeesTheLivesTimerRun) {
    ScratchFolder folder;
    runScript(folder,
              "wait 1.5\n"
              "expect-scene Start\n"
              "expect-shown Canvas/GUIStart\n"
              "expect-shown Canvas/winDaily\n"
              "tap-op ButtonGetCoin[0].onClickBtn\n"
              "expect-pref TotalCoins 30\n"
              "wait 0.5\n"
              "tap-op StartManager.one_player\n"
              "wait 0.5\n"
              "expect-shown Canvas/GUISelectMode\n"
              "expect-text @ButtonMode[0].info 0/45\n"
              "tap-op ButtonMode[0].OnClickButton\n"
              "wait 0.5\n"
              "expect-shown Canvas/GUISelect\n"
              "expect-text @LevelManager.Title \"Path of Ninja\"\n"
              "expect-shown @LevelManager.btnLevels[1]/Block\n"
              "tap @LevelManager.btnLevels[0]\n"
              "wait 1\n"
              "expect-scene PathOfNinja_1\n"
              "expect-pref XYZ true\n"
              "wait 6\n"
              "tap GUI_/HUD/BtnPause\n"
              "tap-op GUIManager.click_ToLevelsOfPause\n"
              "tap-op GUIManager.ClickOKBtnOfLooseLifePopup\n"
              "wait 1\n"
              "expect-scene Start\n"
              "expect-shown Canvas/GUISelect\n"
              "expect-pref Lifes 4\n"
              "tap @LevelManager.btnLevels[0]\n"
              "wait 1\n"
              "expect-scene PathOfNinja_1\n"
              "wait 90\n"
              "expect-shown GUI_/EndScreen/Frame/TitleWin\n"
              "tap-op GUIManager.click_ToLevels\n"
              "wait 1\n"
              "expect-scene Start\n"
              "expect-shown Canvas/GUISelect\n"
              "expect-shown @ButtonLevel[0].sprStar[0]\n"  // level 1's stars
              "expect-hidden @LevelManager.btnLevels[1]/Block\n"
              "expect-pref PathOfNinja2 4\n"
              "tap-op StartManager.levelMan_clickBack\n"
              "wait 0.5\n"
              "expect-shown Canvas/GUISelectMode\n"
              "expect-text Canvas/TopBar/Lives/Count 4\n"
              "expect-text Canvas/TopBar/Lives/Timer 14:19\n"
              "wait 2\n"
              "expect-text Canvas/TopBar/Lives/Timer 14:17\n",
              false, "2025-03-10 12:00:00");
}

TEST(EndToEndTest, EndlessRunEndsWithTheKillsAndALifeLost) {
    ScratchFolder folder;
    runScript(folder,
              "wait 1.5\n"
              "tap-op DailyManager.clickBackDaily\n"
              "wait 0.5\n"
              "tap ENDLESS\n"
              "wait 1\n"
              "expect-scene EndlessMode\n"
              "wait 300\n"
              "expect-shown GUI_/EndScreen/Frame/Endless\n"
              "expect-pref Lifes 4\n"
              "tap MENU\n"
              "wait 1\n"
              "expect-scene Start\n",
              false);
}

TEST(EndToEndTest, TwoPlayerMatchEndsOnItsEndPanel) {
    ScratchFolder folder;
    runScript(folder,
              "wait 1.5\n"
              "tap-op DailyManager.clickBackDaily\n"
              "wait 0.5\n"
              "tap \"2 PLAYERS\"\n"
              "wait 0.5\n"
              "tap FISTS\n"
              "wait 1\n"
              "expect-scene \"2 Player\"\n"
              "wait 120\n"
              "expect-shown GUI_/SoloMode/EndPanel\n"
              "tap MENU\n"
              "wait 1\n"
              "expect-scene Start\n",
              true);
}

}  // namespace
