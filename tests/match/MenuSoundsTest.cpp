// What the menu sounds like: every back and close button says "back", the daily window's coins chime
// when collected (and LATER only closes), and a story chimes when it opens, once.
#include "MenuFixture.h"

#include "core/CoinManager.h"
#include "progression/SelectModeManager.h"

namespace {

class MenuSoundsTest : public MenuTest {
protected:
    /// How often a rendered sound effect has been started (sounds/fx/NAME.wav).
    int plays(const std::string& name) {
        engine::SilentAudioBackend* silent = engine::Audio::current()->silentBackend();
        return silent ? silent->playCount("sounds/fx/" + name + ".wav") : -1;
    }
};

TEST_F(MenuSoundsTest, EveryBackAndCloseButtonSaysBack) {
    prefs().setInt("FirstTimePlayGame", 1);
    prefs().setInt("PathOfNinjaunlocked", 1);
    prefs().setInt("PathOfNinja1", 4);
    openMenu();
    struct Case {
        const char* open;  // steps to the screen
        const char* back;  // its back or close button
    };
    const Case cases[] = {
        {"tap-op StartManager.one_player", "tap-op StartManager.modeMan_back"},
        {"tap-op StartManager.one_player\ntap-op ButtonMode[0].OnClickButton",
         "tap-op StartManager.levelMan_clickBack"},
        {"", "tap-op StartManager.modeMan_back"},  // from the stories the level list's back led to
        {"tap-op StartManager.click_Options", "tap-op StartManager.click_Back_Options"},
        {"tap-op StartManager.click_Options\ntap-op ControlsScreen.open",
         "tap Canvas/Controls/Frame/BtnBack"},
        {"", "tap-op StartManager.click_Back_Options"},
        {"tap-op StartManager.click_Exit", "tap-op StartManager.click_No_Exit"},
        {"tap-op Multiplayer.clickMultiplayer", "tap-op Multiplayer.back_versus"},
        {"tap-op StartManager.click_Boosters", "tap-op ChooseStore.OnBackBtn"},
        {"tap-op StartManager.click_Boosters\ntap-op ChooseStore.OnCoinsStore",
         "tap-op CoinsStore.CloseCoinStore"},
        {"tap-op ChooseStore.OnBoosterStore", "tap Canvas/Store/GUIBoosters/Frame/BtnBack"},
        {"", "tap-op ChooseStore.OnBackBtn"},
        {"tap-op StartManager.one_player\ntap-op ButtonMode.ShowLockedPopup",
         "tap-op LockedLevel.OnButtons Back"},
        {"", "tap-op StartManager.modeMan_back"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.back);
        ASSERT_EQ(steps(c.open), "");
        const int before = plays("back");
        ASSERT_EQ(steps(c.back), "");
        EXPECT_EQ(plays("back"), before + 1);
    }
    EXPECT_TRUE(shown("Canvas/GUIStart"));
    // Escape presses the screen's back button: the same sound.
    ASSERT_EQ(steps("tap-op StartManager.click_Options"), "");
    const int before = plays("back");
    ASSERT_EQ(steps("key Escape\nwait 0.3"), "");
    EXPECT_FALSE(shown("Canvas/GUIOptions"));
    EXPECT_EQ(plays("back"), before + 1);
}

TEST_F(MenuSoundsTest, CollectingTheDailyCoinsChimesAndLaterOnlyCloses) {
    openMenu(true);
    ASSERT_TRUE(shown("Canvas/winDaily"));
    ASSERT_EQ(steps("tap-op DailyManager.clickBackDaily"), "");  // later
    EXPECT_EQ(plays("daily_reward"), 0);
    EXPECT_EQ(plays("back"), 1);

    openMenu(true);  // the window again: the coins were not taken
    ASSERT_TRUE(shown("Canvas/winDaily"));
    ASSERT_EQ(steps("tap Canvas/winDaily/Frame/Days/Day1/onClickBtn"), "");
    EXPECT_FALSE(shown("Canvas/winDaily"));
    EXPECT_EQ(plays("daily_reward"), 1);
}

TEST_F(MenuSoundsTest, AStoryChimesWhenItOpensOnceAndNotWhenItWasOpen) {
    prefs().setInt("FirstTimePlayGame", 1);
    prefs().setInt("PathOfNinjaunlocked", 1);
    prefs().setInt("TotalCoins", 3000);
    openMenu();
    ASSERT_EQ(steps("tap-op StartManager.one_player\n"
                    "tap-op ButtonMode.ShowLockedPopup\n"  // Gravity, 2500
                    "tap-op LockedLevel.OnButtons BtnCoins"),
              "");
    EXPECT_EQ(prefs().getInt("Gravityunlocked"), 1);
    EXPECT_EQ(plays("unlock"), 1);
    SelectModeManager::writeUnlock("Gravity");  // already open
    EXPECT_EQ(plays("unlock"), 1);

    // The rating reward opens Cowboy (Gravity was open already): one chime.
    SelectModeManager::Unlock2Modes();
    engine.runFrame();
    EXPECT_EQ(prefs().getInt("Cowboyunlocked"), 1);
    EXPECT_EQ(plays("unlock"), 2);
}

}  // namespace
