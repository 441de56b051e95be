// The controls screen and the screenshot key in whole headless runs: a key rebound from the
// options is kept for the next run, a damaged bindings file gives the default keys, and F12 puts a
// picture into the data folder.
#include "app/Application.h"
#include "app/CommandLine.h"
#include "engine/ScratchFolder.h"  // tests/engine
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

struct GameRun {
    int status = -1;
    std::string errors;  // standard error
};

GameRun play(const ScratchFolder& folder, const std::string& steps) {
    const std::string file = folder.file("steps.txt");
    std::ofstream(file) << steps;
    AppOptions options;
    options.headless = true;
    options.dataDir = folder.file("data");
    options.assetDir = LIMBFALL_TEST_ASSET_DIR;
    options.script = file;
    options.settingsUrl = "http://127.0.0.1:9/settings";  // nothing outside the machine is asked
    options.lookupUrl = "http://127.0.0.1:9/lookup";
    testing::internal::CaptureStderr();
    GameRun run;
    run.status = Application(options).run();
    run.errors = testing::internal::GetCapturedStderr();
    return run;
}

std::string readAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The main menu opens with the daily reward on a first run; LATER closes it.
const std::string kOpenControls =
    "wait 1.5\n"
    "tap LATER\n"
    "wait 0.5\n"
    "tap OPTIONS\n"
    "wait 0.5\n"
    "tap CONTROLS\n"
    "wait 0.5\n"
    "expect-shown Canvas/Controls\n";
const std::string kUpKey = "Canvas/Controls/Frame/Player1/Up/Key";

TEST(ControlsRunTest, AKeyReboundInTheOptionsIsKeptForTheNextRun) {
    ScratchFolder folder;
    // Escape while a key is waited for keeps the old key and the screen; without one it goes back.
    const std::string prompt = "expect-text Canvas/Controls/Frame/Prompt ";
    GameRun first = play(
        folder, kOpenControls + "tap " + kUpKey + "\nkey Escape\n" + prompt +
                    "\"PLAYER 1 UP stays W\"\nexpect-shown Canvas/Controls\n" + "tap " + kUpKey +
                    "\nkey I\nexpect-text " + kUpKey + " I\n" + prompt + "\"PLAYER 1 UP is now I\"\n" +
                    "key Escape\nwait 0.5\nexpect-hidden Canvas/Controls\nexpect-shown Canvas/GUIOptions\n");
    ASSERT_EQ(first.status, 0) << first.errors;
    EXPECT_NE(readAll(folder.file("data/controls.json")).find("\"player1.up\": 12"), std::string::npos);

    GameRun second = play(folder, kOpenControls + "expect-text " + kUpKey + " I\n");
    EXPECT_EQ(second.status, 0) << second.errors;
}

TEST(ControlsRunTest, ADamagedBindingsFileGivesTheDefaultKeys) {
    ScratchFolder folder;
    std::filesystem::create_directories(folder.file("data"));
    std::ofstream(folder.file("data/controls.json")) << "{\"version\": 1, \"player1.up\": ";
    engine::LogCapture log;
    GameRun run = play(folder, kOpenControls + "expect-text " + kUpKey + " W\n");
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(
        log.contains(engine::LogLevel::Warning,
                     "The key bindings are damaged (the text is not JSON); the default keys are used"));
}

TEST(ControlsRunTest, F12PutsAScreenshotIntoTheDataFolder) {
    ScratchFolder folder;
    engine::LogCapture log;
    GameRun run = play(folder, "wait 1\nkey F12\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    int pictures = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.file("data/screenshots"))) {
        EXPECT_EQ(entry.path().extension(), ".png");
        EXPECT_GT(entry.file_size(), 1000u);
        ++pictures;
    }
    EXPECT_EQ(pictures, 1);
    bool logged = false;
    for (const engine::LogLine& line : log.lines())
        logged |=
            line.text.rfind("Screenshot written to \"" + folder.file("data/screenshots/limbfall-"), 0) == 0;
    EXPECT_TRUE(logged);
}

TEST(ControlsRunTest, AScriptNamesOnlyRealKeys) {
    ScratchFolder folder;
    GameRun run = play(folder, "key NoSuchKey\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.errors.find("\"NoSuchKey\" is not a key name"), std::string::npos) << run.errors;
}

}  // namespace
