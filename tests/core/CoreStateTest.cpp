// The shared game state starts with its documented values, the table of process-wide state resets
// every row at its moment, and tests can restore it all.
#include "core/BadLogic.h"
#include "core/CoinManager.h"
#include "core/CoreState.h"
#include "core/ProgressionPorts.h"
#include "core/RAMMode.h"
#include "engine/core/Engine.h"
#include "engine/core/PreferenceStore.h"

#include <gtest/gtest.h>

namespace {

TEST(CoreStateTest, StartValuesAndReset) {
    BadLogic::win = true;
    BadLogic::ranger = 3;
    RAMMode::nameMode = "Classic";
    RAMMode::replay = false;
    CoinManager::coin = 99;
    CoreState::reset();
    EXPECT_FLOAT_EQ(BadLogic::ranger, 0.8f);
    EXPECT_FLOAT_EQ(BadLogic::rangerMoveScript, 6.0f);
    EXPECT_FLOAT_EQ(BadLogic::powerOfStick, 2000.0f);
    EXPECT_FALSE(BadLogic::win);
    EXPECT_EQ(RAMMode::nameMode, "Boxer");
    EXPECT_EQ(RAMMode::nameLevel, "1");
    EXPECT_EQ(RAMMode::nameUI, "Boxer");
    EXPECT_TRUE(RAMMode::replay);
    EXPECT_EQ(CoinManager::coin, 0);
}

TEST(CoreStateTest, CoinsAreStoredAndReadBack) {
    engine::Engine engine;
    CoinManager::coin = 35;
    CoinManager::UpCoin();
    EXPECT_EQ(engine::prefs().getInt("TotalCoins", -1), 35);
    CoinManager::coin = 0;
    CoinManager::GetCoin();
    EXPECT_EQ(CoinManager::coin, 35);
    CoreState::reset();
}

TEST(CoreStateTest, ModeInfoLookupKeepsThePreviousRecordWhenNoneMatches) {
    RAMMode::CreateClould(
        {{"Classic", "Classic", 15, 0, "", 4, "DeadlySpikes"}, {"Boxer", "Boxer", 15, 0, "", 7, ""}});
    EXPECT_EQ(RAMMode::_MODEINFO("Classic").maxLevel, 15);
    EXPECT_EQ(RAMMode::_MODEINFO("Nope").keyMode, "Classic");
    CoreState::reset();
}

TEST(CoreStateTest, EveryRowOfTheTableHasExactlyOneReset) {
    for (std::size_t row = 0; row < CoreState::Entries.size(); ++row) {
        SCOPED_TRACE(CoreState::Entries[row].name);
        EXPECT_EQ(CoreState::resetsFor(row), 1);
    }
}

TEST(CoreStateTest, EachMomentPutsBackItsOwnRowsOnly) {
    auto spoil = [] {
        BadLogic::win = BadLogic::isTimerPopup = BadLogic::pause = true;  // match flags
        BadLogic::speedVelocity = 0.5f;                                   // lives for the run
        CoinManager::coin = 7;
        RAMMode::nameMode = "Viking";
    };
    spoil();
    CoreState::resetAt(StateReset::Scene);
    EXPECT_TRUE(BadLogic::win);  // a scene load keeps the match flags for the opening to clear
    CoreState::resetAt(StateReset::Match);
    EXPECT_FALSE(BadLogic::win);
    EXPECT_FALSE(BadLogic::isTimerPopup);
    EXPECT_FALSE(BadLogic::pause);
    EXPECT_FLOAT_EQ(BadLogic::speedVelocity, 0.5f);
    EXPECT_EQ(CoinManager::coin, 7);
    EXPECT_EQ(RAMMode::nameMode, "Viking");
    BadLogic::reset();  // a class's own reset: its rows only
    EXPECT_FLOAT_EQ(BadLogic::speedVelocity, 0.0f);
    EXPECT_EQ(CoinManager::coin, 7);
}

TEST(CoreStateTest, APluggedPortGoesBackToTheInstalledAdapterOnReset) {
    ProgressionPorts* installed = ProgressionPorts::slot.get();
    ASSERT_NE(installed, nullptr);  // the progression's adapter, from process start
    ProgressionPorts::slot.plug(nullptr);
    EXPECT_EQ(progressionlinks::lives(), 0);  // nothing to answer: the call is skipped
    EXPECT_EQ(progressionlinks::storyTitle("Viking"), "Viking");
    CoreState::reset();
    EXPECT_EQ(ProgressionPorts::slot.get(), installed);
}

}  // namespace
