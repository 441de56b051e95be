// The level list: each level's state on its button, the blockers and the coming-soon marks, and a
// level's start (the no-lives message, "XYZ", the story context and the delayed load).
#include "MenuFixture.h"

#include "progression/ButtonLevel.h"
#include "progression/LevelManager.h"

namespace {

// Adds two shortcuts to the menu fixture: a lookup from level number to button, and a walk through
// the menu operations to the level list.
class LevelsTest : public MenuTest {
protected:
    // Takes the level number as the player sees it, counted from 1, so level 15 is btnLevels[14].
    // The number must belong to an existing button, and the menu must be open, since the list is
    // reached through LevelManager::Instance.
    ButtonLevel* level(int n) {
        return LevelManager::Instance->btnLevels[static_cast<std::size_t>(n - 1)].get();
    }
    // A failed ASSERT ends only this helper, not the test that called it.
    void openLevels() {
        openMenu();
        ASSERT_EQ(steps("tap-op StartManager.one_player\ntap-op ButtonMode[0].OnClickButton\n"), "");
        ASSERT_TRUE(shown("Canvas/GUISelect"));
    }
};

TEST_F(LevelsTest, EachLevelStateShowsOnItsButton) {
    struct Case {
        int level;
        int state;     // stored PathOfNinja + level
        bool usable;   // blocker hidden, button usable
        int litStars;  // star images shown
    };
    // States 1 to 3 are the stars won, 4 is open but not yet won and 0 is locked. So level 2 with
    // state 2 lights two stars, while level 1 with state 4 is usable with none lit.
    const Case cases[] = {{1, 4, true, 0}, {2, 2, true, 2}, {15, 0, false, 0}, {3, 3, true, 3}};
    // Keeps the first-run set-up from running as the menu opens and writing its own level state
    // over these.
    prefs().setInt("FirstTimePlayGame", 1);
    prefs().setInt("PathOfNinjaunlocked", 1);
    for (const Case& c : cases)
        prefs().setInt("PathOfNinja" + std::to_string(c.level), c.state);
    openLevels();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        ButtonLevel* b = level(c.level);
        EXPECT_EQ(b->txtInfo->text, std::to_string(c.level));
        EXPECT_EQ(b->btnLevel->interactable, c.usable);
        EXPECT_EQ(b->panelBlock->activeSelf(), !c.usable);
        int lit = 0;
        for (const auto& star : b->sprStar)
            lit += star->activeSelf() ? 1 : 0;
        EXPECT_EQ(lit, c.litStars);
        // Being open is not enough: level 1 with state 4 is usable and yet not completed.
        EXPECT_EQ(b->completed(), c.state >= 1 && c.state <= 3 && c.usable);
        EXPECT_FALSE(b->comingSoon->activeSelf());  // every level of the story's table is in the build
    }
}

TEST_F(LevelsTest, ALevelTheBuildLacksIsLockedAndMarkedAsComing) {
    // A record that promises levels no story table holds (as a table that cannot be read leaves).
    openLevels();
    // State 4 would open the level if the build had it, so the lock below cannot come from the
    // stored state.
    prefs().setInt("Nowhere1", 4);
    MODEINFO info;
    info.keyMode = "Nowhere";
    info.nameUI = "Nowhere";
    info.maxLevel = 3;
    LevelManager::Instance->_setInfo(info);
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        EXPECT_TRUE(level(n)->comingSoon->activeSelf());
        EXPECT_FALSE(level(n)->btnLevel->interactable);  // whatever the store says
    }
}

TEST_F(LevelsTest, AStoryShowsOneButtonPerLevelUpToTheButtonsThereAre) {
    openLevels();
    // Growing from 3 to 15 also checks that buttons hidden for a short story come back; 20 is cut
    // to the 15 there are.
    for (int count : {3, 15, 20}) {
        SCOPED_TRACE(count);
        MODEINFO info;
        info.keyMode = "PathOfNinja";
        info.nameUI = "Short";
        info.maxLevel = count;
        LevelManager::Instance->_setInfo(info);
        int shownButtons = 0;
        for (const auto& b : LevelManager::Instance->btnLevels)
            shownButtons += b->object().activeSelf() ? 1 : 0;
        EXPECT_EQ(shownButtons, std::min(count, 15));
    }
    EXPECT_EQ(LevelManager::Instance->btnLevels.size(), 15u);
}

TEST_F(LevelsTest, WithoutLivesTheMessageShowsNothingLoadsAndXYZIsWrittenAnyway) {
    openLevels();
    // Spends all five lives after the menu has opened, so the tap meets an empty stock.
    LifeControl::SpendLife(5);
    ASSERT_EQ(steps("tap @LevelManager.btnLevels[0]\n"
                    "expect-shown Canvas/NoLifeMsg\n"
                    "expect-pref XYZ true\n"
                    "wait 1\n"
                    "expect-scene Start\n"
                    "expect-shown Canvas/GUISelect\n"),
              "");
}

TEST_F(LevelsTest, AStartFillsTheStoryContextAndLoadsTheSceneAfterHalfASecond) {
    prefs().setInt("FirstTimePlayGame", 1);
    prefs().setInt("PathOfNinjaunlocked", 1);
    prefs().setInt("PathOfNinja15", 2);
    prefs().setFloat("GAMESPEED", 1.5f);
    openLevels();
    // Cleared after the menu has opened, so the 1.5 expected below must come from the start
    // itself.
    BadLogic::speedVelocity = 0.0f;
    level(15)->btnLevel->click();
    EXPECT_EQ(prefs().getString("XYZ"), "true");
    EXPECT_FALSE(shown("Canvas/GUIStart"));
    // Stops just short of the half second: the story context is already filled while the menu
    // scene is still active. The next 0.1 s brings the total to 0.55 s, past the load.
    runReal(0.45);
    EXPECT_EQ(engine.scenes().activeSceneName(), "Start");
    EXPECT_EQ(RAMMode::nameMode, "PathOfNinja");
    EXPECT_EQ(RAMMode::nameLevel, "15");
    EXPECT_EQ(RAMMode::keyModeNext, "Gravity");
    EXPECT_EQ(RAMMode::maxlevel, 15);
    EXPECT_TRUE(RAMMode::replay);  // won before
    EXPECT_FLOAT_EQ(BadLogic::speedVelocity, 1.5f);
    runReal(0.1);
    EXPECT_EQ(engine.scenes().activeSceneName(), "PathOfNinja_15");
    runReal(0.5);
    ASSERT_TRUE(GUIManager::Instance);
    EXPECT_TRUE(GUIManager::Instance->endMode);  // the story's last level
}

}  // namespace
