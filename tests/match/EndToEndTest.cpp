// The whole game, headless, from the start screen: scripted runs with the player bots that play a
// story level to its win, an endless run to its end, and a two-player match to its end panel.
#include "app/Application.h"
#include "app/CommandLine.h"
#include "engine/ScratchFolder.h"  // tests/engine

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

int runScript(const ScratchFolder& folder, const std::string& steps, bool bot2) {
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
    options.settingsUrl = "http://127.0.0.1:9/settings";  // nothing outside the machine is asked
    options.lookupUrl = "http://127.0.0.1:9/lookup";
    testing::internal::CaptureStderr();
    const int status = Application(options).run();
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 0) << errors;
    return status;
}

TEST(EndToEndTest, BotWinsTheFirstStoryLevel) {
    ScratchFolder folder;
    runScript(folder,
              "wait 1\n"
              "tap \"PATH OF NINJA 1\"\n"
              "wait 1\n"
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
              "expect-pref ToLevel 1\n",
              false);
}

// A new player's first story level, start to end: the controls tutorial, the missions, the fight
// with the health booster's lesson on the first fall to three quarters (the bot taps the pop-up),
// the win, and the end screen's ticks; the stars are stored for the level list.
TEST(EndToEndTest, ANewPlayerIsTaughtThenPlaysTheFirstLevelForItsStars) {
    ScratchFolder folder;
    const std::string panel = "GUI_/MissionPanel/Frame/Missions/";
    const std::string end = "GUI_/EndScreen/Frame/Normal/Missions/";
    runScript(folder,
              "wait 1\n"
              "tap \"PATH OF NINJA 1\"\n"
              "wait 1.3\n"  // the level has faded in; the bot would tap what waits after 1.5 s
              "expect-scene PathOfNinja_1\n"
              "expect-shown canvasTutorial/Frame/JoystickTip\n"
              "tap canvasTutorial/Frame/BtnNext\n"
              "expect-shown canvasTutorial/Frame/ControlTip\n"
              "tap DONE\n"
              "frames 2\n"
              "expect-shown GUI_/MissionPanel\n"
              "expect-text " +
                  panel +
                  "MissionC/Text \"> 30% health left\"\n"
                  "expect-shown " +
                  panel +
                  "MissionA/Mark/Cross\n"
                  "tap START\n"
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
                  "tap LEVELS\n"
                  "wait 1\n"
                  "expect-pref PathOfNinja2 4\n",
              false);
}

TEST(EndToEndTest, EndlessRunEndsWithTheKillsAndALifeLost) {
    ScratchFolder folder;
    runScript(folder,
              "wait 1\n"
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
              "wait 1\n"
              "tap \"2 PLAYERS\"\n"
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
