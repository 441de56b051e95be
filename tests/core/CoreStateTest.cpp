// The shared game state starts with its documented values and tests can restore them.
#include "core/BadLogic.h"
#include "core/CoinManager.h"
#include "core/CoreState.h"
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

}  // namespace
