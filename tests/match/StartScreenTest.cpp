// The start screen at build index 0: the first-run values and the story position it hands over.
#include "MatchFixture.h"

#include "core/SharedPreferences.h"
#include "match/StartScreenMenu.h"

namespace {

TEST_F(MatchTest, FirstRunMakesTheFirstLevelPlayableWithTenCoinsThreeBoostersAndFiveLives) {
    // A fresh install reads every fixed key as its table default.
    for (const PreferenceKey& key : SharedPreferences::Keys) {
        // The table default is also passed as the fallback, so a key fails here only if the store
        // already holds a different value.
        if (key.type == PreferenceKey::Type::String)
            EXPECT_EQ(prefs().getString(key.name, key.defaultText), key.defaultText) << key.name;
        else
            EXPECT_FLOAT_EQ(prefs().getFloat(key.name, key.defaultNumber), key.defaultNumber) << key.name;
    }
    // The load comes after the loop because the start screen stores first-run values, which would
    // otherwise mix with the untouched defaults.
    ASSERT_TRUE(engine.scenes().loadNow("Start"));
    engine.runFrames(2);
    EXPECT_EQ(prefs().getInt("FirstTimePlayGame"), 1);
    // State 4 means open but not yet won; 1 to 3 are the stars of a won level, so a new level adds
    // no stars.
    EXPECT_EQ(prefs().getInt("PathOfNinja1"), 4);
    EXPECT_EQ(prefs().getInt("PathOfNinjaunlocked"), 1);
    EXPECT_EQ(prefs().getInt("TotalCoins"), 10);
    EXPECT_EQ(prefs().getInt("BOOSTER_STRENGH"), 3);
    EXPECT_EQ(prefs().getInt("SOUND"), 1);
    EXPECT_EQ(prefs().getInt("VIBRATION"), 0);
    EXPECT_FLOAT_EQ(prefs().getFloat("GAMESPEED"), 1.0f);
    EXPECT_EQ(LifeControl::GetLife(), 5);
    EXPECT_EQ(SharedPreferences::find("gameOverCounter")->defaultNumber, 1.0f);
    EXPECT_EQ(SharedPreferences::find("PathOfNinja3"), nullptr);  // composed keys are not in the table
}

TEST_F(MatchTest, StartScreenOpensAStoryLevelWithItsPosition) {
    ASSERT_TRUE(engine.scenes().loadNow("Start"));
    runReal(1.0);
    engine::Button* button = engine::Button::findByVisibleText("PATH OF NINJA 15");
    ASSERT_TRUE(button);
    button->click();
    runReal(0.6);
    EXPECT_EQ(engine.scenes().activeSceneName(), "PathOfNinja_15");
    EXPECT_EQ(RAMMode::nameMode, "PathOfNinja");
    EXPECT_EQ(RAMMode::nameLevel, "15");
    // Gravity follows PathOfNinja in the story order, so it is the story handed over as next.
    EXPECT_EQ(RAMMode::keyModeNext, "Gravity");
    EXPECT_FALSE(RAMMode::replay);
    EXPECT_FLOAT_EQ(BadLogic::speedVelocity, 1.0f);
    runReal(0.5);
    ASSERT_TRUE(GUIManager::Instance);
    // Level 15 is the last of the story's 15 levels, hence the end-of-story flag.
    EXPECT_TRUE(GUIManager::Instance->endMode);

    // Without lives nothing starts and the message shows.
    ASSERT_TRUE(engine.scenes().loadNow("Start"));
    runReal(1.0);
    // The first run grants five lives, so spending five leaves none.
    LifeControl::SpendLife(5);
    engine::Button::findByVisibleText("ENDLESS")->click();
    // Waits as long as the successful start above; checking at once would pass even if a delayed
    // scene change were pending.
    runReal(0.6);
    EXPECT_EQ(engine.scenes().activeSceneName(), "Start");
    EXPECT_TRUE(shown("Canvas/NoLifeMsg"));
}

}  // namespace
