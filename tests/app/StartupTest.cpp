// What the game does with the player's data folder when it starts: one copy per folder, the
// stored values loaded whatever the first scene, and a notice when progress cannot be saved.
#include "app/Application.h"
#include "core/CoinManager.h"
#include "core/CoreState.h"
#include "engine/ScratchFolder.h"
#include "engine/core/Log.h"
#include "engine/data/DataFolderLock.h"
#include "engine/data/SqlitePreferenceStore.h"
#include "progression/LifeControl.h"
#include "support/GameProcess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <thread>

namespace {

namespace fs = std::filesystem;

// Options shared by the tests that run the game inside this process. The data folder lies within
// the scratch folder, so a player's own data is not touched, and the fixed seed lets a fight
// played by the bot repeat.
AppOptions headless(const ScratchFolder& folder) {
    AppOptions options;
    options.headless = true;
    options.dataDir = folder.file("data");
    options.assetDir = LIMBFALL_TEST_ASSET_DIR;
    options.seed = 3;
    return options;
}

// Runs the game with a script; returns the exit status and keeps standard error in `errors`.
int runScript(AppOptions options, const ScratchFolder& folder, const std::string& steps,
              std::string& errors) {
    // The options are a copy, so the caller's own stay without a script.
    options.script = folder.file("run.txt");
    std::ofstream(*options.script) << steps;
    testing::internal::CaptureStderr();
    int status = Application(options).run();
    errors = testing::internal::GetCapturedStderr();
    return status;
}

// A player who has played for a while: past the first run, with coins and lives.
void storeProgress(const std::string& dataFolder) {
    // The store is closed when this function returns, before the game opens the same file. A
    // failed assertion here only leaves this function, and the calling test goes on.
    engine::SqlitePreferenceStore store(dataFolder + "/prefs.db");
    store.setInt("FirstTimePlayGame", 1);
    store.setInt("TotalCoins", 1650);
    store.setInt("TOTALSTAR", 7);
    store.setInt("Lauched", 1);
    store.setInt("Lifes", 3);
    store.setFloat("GAMESPEED", 1.0f);
    ASSERT_TRUE(store.flush());
}

TEST(StartupTest, AStartStraightIntoALevelAddsItsRewardsToTheStoredCoins) {
    // These values are static and outlive a run, so whatever an earlier test in this process left
    // behind has to go first.
    CoreState::reset();
    LifeControl::resetStatics();
    ScratchFolder folder;
    storeProgress(folder.file("data"));
    AppOptions options = headless(folder);
    options.scene = "PathOfNinja_1";
    options.bot = true;
    std::string errors;
    // The stored 1650 plus 15 gives 1665. If the stored coins were not loaded before the level
    // added its rewards, the sum would not come out.
    EXPECT_EQ(runScript(options, folder,
                        "wait 90\n"
                        "expect-shown GUI_/EndScreen/Frame/TitleWin\n"
                        "expect-pref TotalCoins 1665\n"  // 5 for the kill and 10 for the level
                        "expect-pref Lifes 3\n",
                        errors),
              0)
        << errors;
    EXPECT_EQ(CoinManager::totalStar, 7);
}

TEST(StartupTest, StoredValuesThatWouldBreakTheMatchReadAsTheirDefaultsAndRewardsStopAtTheTop) {
    CoreState::reset();
    LifeControl::resetStatics();
    ScratchFolder folder;
    storeProgress(folder.file("data"));
    {
        // Overwrites three of the values just stored: coins at the largest int, where the level's
        // rewards would overflow, a speed that is not a number, and an absurdly long timer. The
        // block closes the store before the game starts.
        engine::SqlitePreferenceStore store(folder.file("data/prefs.db"));
        store.setInt("TotalCoins", 2147483647);
        store.setFloat("GAMESPEED", std::numeric_limits<float>::quiet_NaN());
        store.setFloat("RestLifeTimer", 1e30f);
        ASSERT_TRUE(store.flush());
    }
    AppOptions options = headless(folder);
    options.scene = "PathOfNinja_1";
    options.bot = true;
    std::string errors;
    // Has to exist before the run so that the warnings written during it are caught.
    engine::LogCapture log;
    EXPECT_EQ(runScript(options, folder,
                        "wait 90\n"
                        "expect-shown GUI_/EndScreen/Frame/TitleWin\n"
                        "expect-pref TotalCoins 2147483647\n",
                        errors),
              0)
        << errors;
    // rfind with position 0 matches only at the start of a line. The bad value must be reported
    // once for the whole run.
    int speedWarnings = 0;
    for (const engine::LogLine& line : log.lines())
        if (line.text.rfind("The stored value of \"GAMESPEED\"", 0) == 0) ++speedWarnings;
    EXPECT_EQ(speedWarnings, 1);
    // The stored 1e30 was rejected, so the timer has its default.
    EXPECT_EQ(LifeControl::RestLifeTimer, 0.0f);
}

TEST(StartupTest, ASecondCopyOnTheSameDataFolderStopsWithStatusTwoAndWritesNothing) {
    ScratchFolder folder;
    fs::create_directory(folder.file("data"));
    // This test plays the first copy and holds the lock while the game starts in the same process,
    // so the lock must also refuse a second holder there.
    engine::DataFolderLock firstCopy;
    std::string why;
    ASSERT_EQ(firstCopy.acquire(folder.file("data"), why), engine::DataFolderLock::Result::Locked) << why;

    AppOptions options = headless(folder);
    options.headless = false;  // a windowed start would open its window and log file: it must not get there
    // Ends the run quickly should the lock fail to stop it.
    options.frames = 1;
    testing::internal::CaptureStderr();
    int status = Application(options).run();
    std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 2);
    EXPECT_NE(
        errors.find("limbfall: the game is already running with the data folder " + folder.file("data")),
        std::string::npos)
        << errors;
    // Neither a store nor a log was created, and the lock held above leaves no file in the folder
    // either.
    EXPECT_TRUE(fs::is_empty(folder.file("data")));
}

TEST(StartupTest, TwoProcessesOfTheGameCannotBothRunOnOneDataFolder) {
    ScratchFolder folder;
    const std::vector<std::string> common = {"--headless", "--data-dir", folder.file("data"), "--assets",
                                             LIMBFALL_TEST_ASSET_DIR};
    std::vector<std::string> longRun = common;
    // Enough frames to keep the first copy running until it is killed below.
    longRun.insert(longRun.end(), {"--frames", "100000000"});
    GameProcess first(longRun, folder.file("first.err"));
    ASSERT_TRUE(first.started());
    // The first copy holds the folder once its store exists (the lock comes before it).
    for (int i = 0; i < 5000 && !fs::exists(folder.file("data/prefs.db")); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // The loop gives up after 5000 waits of 2 ms, about ten seconds. A first copy that never got
    // that far fails here with its own error output.
    ASSERT_TRUE(fs::exists(folder.file("data/prefs.db"))) << first.errors();

    std::vector<std::string> shortRun = common;
    shortRun.insert(shortRun.end(), {"--frames", "1"});
    {
        GameProcess second(shortRun, folder.file("second.err"));
        EXPECT_EQ(second.wait(), 2);
        EXPECT_NE(second.errors().find("the game is already running with the data folder"), std::string::npos)
            << second.errors();
    }
    first.kill();  // however the first copy ends, the folder is free again
    GameProcess third(shortRun, folder.file("third.err"));
    // Status 0 shows that the killed copy's lock did not stay behind.
    EXPECT_EQ(third.wait(), 0) << third.errors();
}

TEST(StartupTest, AStoreThatCannotSaveIsShownToThePlayerWithTheFileAndTheReason) {
    ScratchFolder folder;
    ScratchFolder elsewhere;
    fs::create_directory(folder.file("data"));
    // The link points to a file that doesn't exist, in a folder outside the data folder.
    fs::create_symlink(elsewhere.file("prefs.db"), folder.file("data/prefs.db"));
    std::string errors;
    // The run still ends with 0: the game stays playable without saving, and the notice names the
    // file and the link's target.
    EXPECT_EQ(
        runScript(headless(folder), folder,
                  "frames 2\n"
                  "expect-text StartupNotice/Band/Title \"Progress will not be saved in this run\"\n"
                  "expect-text StartupNotice/Band/Detail \"" +
                      folder.file("data/prefs.db") + ": a link leads out of its folder to " +
                      elsewhere.file("prefs.db") + "\"\n" + "screenshot " + folder.file("notice.png") + "\n",
                  errors),
        0)
        << errors;
    // The link was not followed, or the store would have created this file.
    EXPECT_FALSE(fs::exists(elsewhere.file("prefs.db")));
}

}  // namespace
