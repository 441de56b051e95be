// Lives across restarts of the game with time passed: each "run" is a new engine on the same store
// file, with the lives keeper's shared state cleared as a new process would have it.
#include "engine/ScratchFolder.h"  // tests/engine
#include "engine/core/Engine.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/World.h"
#include "engine/data/SqlitePreferenceStore.h"
#include "engine/platform/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "progression/LIFESAddCounter.h"
#include "progression/LifeControl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace {

constexpr float kPeriod = 960.0f;  // the keeper's default: 0 h, 15 min and 60 s

class LivesTest : public ::testing::Test {
protected:
    ScratchFolder folder;
    std::int64_t clock = 1'800'000'000;  // the device's clock, seconds since 1970

    LivesTest() {
        engine::Device::setClock([this] { return clock; });
    }
    ~LivesTest() override { engine::Device::setClock({}); }

    struct Run {
        std::unique_ptr<engine::Engine> engine;
        engine::Text* label = nullptr;
        engine::Button* addButton = nullptr;
    };

    /// Starts the game: a new engine on the store file, a keeper and a timer label, one frame.
    Run start() {
        LifeControl::resetStatics();
        Run run;
        run.engine = std::make_unique<engine::Engine>(engine::Engine::Options{1.0 / 60.0, 8});
        run.engine->setPreferences(std::make_unique<engine::SqlitePreferenceStore>(folder.file("prefs.db")));
        engine::World& world = run.engine->world();
        auto* keeper = world.createObject("Lives");
        run.addButton = keeper->addComponent<engine::Button>();
        keeper->addComponent<LifeControl>()->AddLifeBtn = run.addButton;
        auto* timer = world.createObject("Timer");
        run.label = timer->addComponent<engine::Text>();
        timer->addComponent<LIFESAddCounter>();
        run.engine->runFrame();
        return run;
    }
    /// Quits: the keeper and the timer go away and store what they hold.
    void quit(Run& run) { run.engine.reset(); }

    /// A first run that leaves with `lives` and `timerLeft` seconds on the timer.
    void leaveWith(int lives, float timerLeft) {
        Run run = start();
        LifeControl::SpendLife(LifeControl::GetLife() - lives);
        run.engine->runFrame();  // the timer starts
        LifeControl::RestLifeTimer = timerLeft;
        quit(run);
    }
};

TEST_F(LivesTest, FreshInstallStartsFullWithTheAddButtonOff) {
    Run run = start();
    EXPECT_EQ(LifeControl::GetLife(), 5);
    run.engine->runFrame();
    EXPECT_EQ(run.label->text, "Full");
    EXPECT_FALSE(run.addButton->interactable);
    EXPECT_EQ(run.engine->preferences().getInt("Lauched"), 1);
}

TEST_F(LivesTest, AwayLongerThanEveryMissingPeriodRefillsAllAndStopsTheTimer) {
    leaveWith(2, 500.0f);
    clock += static_cast<std::int64_t>(3 * kPeriod) + 10;
    Run run = start();
    run.engine->runFrame();
    EXPECT_EQ(LifeControl::GetLife(), 5);
    EXPECT_FLOAT_EQ(LifeControl::RestLifeTimer, 0.0f);
    EXPECT_EQ(run.label->text, "Full");
}

TEST_F(LivesTest, AwayFourHundredSecondsWithThreeHundredLeftAddsTheLastLife) {
    leaveWith(4, 300.0f);
    clock += 400;
    Run run = start();
    run.engine->runFrame();
    EXPECT_EQ(LifeControl::GetLife(), 5);
    EXPECT_EQ(run.label->text, "Full");
}

TEST_F(LivesTest, AwayOneAndAHalfPeriodsAddsOneLifeAndRestartsThePeriod) {
    leaveWith(2, 0.0f);
    clock += static_cast<std::int64_t>(1.5 * kPeriod);
    Run run = start();
    EXPECT_EQ(LifeControl::GetLife(), 3);
    EXPECT_NEAR(LifeControl::RestLifeTimer, kPeriod, 1.0f);
    EXPECT_EQ(run.engine->preferences().getInt("Lifes"), 3);
}

TEST_F(LivesTest, AnUnreadableExitDateCountsAsNow) {
    leaveWith(3, 200.0f);
    // The stored date cannot be read back (as after a change of the device's regional settings).
    {
        engine::SqlitePreferenceStore store(folder.file("prefs.db"));
        store.setString("DateOfExit", "not a date");
        store.setInt("Lifes", 3);
        store.setFloat("RestLifeTimer", 200.0f);
        store.flush();
    }
    clock += 5000;  // would refill everything if the date could be read
    Run run = start();
    EXPECT_EQ(LifeControl::GetLife(), 3);
    EXPECT_NEAR(LifeControl::RestLifeTimer, 200.0f, 0.5f);
    run.engine->runFrame();
    EXPECT_EQ(run.label->text, "03:19");
}

TEST_F(LivesTest, ClockSetBackAddsNoLifeAndKeepsTheTimer) {
    leaveWith(3, 200.0f);
    clock -= 3600;
    Run run = start();
    EXPECT_EQ(LifeControl::GetLife(), 3);
    EXPECT_NEAR(LifeControl::RestLifeTimer, 200.0f, 0.5f);
    // Running on from there works as usual: the life comes when the timer ends.
    run.engine->runFor(200.0);
    EXPECT_EQ(LifeControl::GetLife(), 4);
}

TEST_F(LivesTest, SpendingStopsAtZeroAndAddingAtTheCap) {
    Run run = start();
    LifeControl::SpendLife(1);
    EXPECT_EQ(LifeControl::GetLife(), 4);
    for (int i = 0; i < 6; ++i)
        LifeControl::SpendLife(1);
    EXPECT_EQ(LifeControl::GetLife(), 0);
    LifeControl::AddLife(9);
    EXPECT_EQ(LifeControl::GetLife(), 5);
    EXPECT_FLOAT_EQ(LifeControl::RestLifeTimer, 600.0f);
    EXPECT_EQ(run.engine->preferences().getInt("Lifes"), 5);
}

TEST(LivesCountdownTest, TextForms) {
    EXPECT_EQ(LIFESAddCounter::countdownText(65.5f, false), "01:05");
    EXPECT_EQ(LIFESAddCounter::countdownText(545.0f, false), "09:05");
    EXPECT_EQ(LIFESAddCounter::countdownText(3725.0f, true), "01:02:05");
    EXPECT_EQ(LIFESAddCounter::countdownText(-3.0f, false), "00:00");
}

TEST_F(LivesTest, TimeWhileTheApplicationIsPausedCountsOnce) {
    Run run = start();
    LifeControl::SpendLife(1);
    run.engine->runFrame();
    const float before = LifeControl::RestLifeTimer;
    run.engine->setApplicationPaused(true);
    run.engine->runFor(100.0);  // frames still run while the window is in the background
    clock += 100;
    run.engine->setApplicationPaused(false);
    run.engine->runFrame();
    EXPECT_NEAR(LifeControl::RestLifeTimer, before - 100.0f, 0.5f);
}

TEST_F(LivesTest, DamagedStoredValuesAreTakenAsNoTimeAndNoLives) {
    {
        engine::SqlitePreferenceStore store(folder.file("prefs.db"));
        store.setInt("Lauched", 1);
        store.setInt("Lifes", -3);
        store.setFloat("RestLifeTimer", std::nanf(""));
        store.flush();
    }
    Run run = start();
    EXPECT_EQ(LifeControl::GetLife(), 0);
    EXPECT_GE(LifeControl::RestLifeTimer, 0.0f);
    run.engine->runFor(kPeriod);  // the timer works: a life comes within one period
    EXPECT_EQ(LifeControl::GetLife(), 1);
}

}  // namespace
