// The story selection: star counts from the level states, the lock and the price of each story,
// and every way to unlock one (coins straight away or through the pop-up, the finished previous
// story, the rating reward).
#include "MenuFixture.h"

#include "core/CoinManager.h"
#include "progression/ButtonMode.h"
#include "progression/LockedLevel.h"
#include "progression/SelectModeManager.h"

#include <array>

namespace {

class StoriesTest : public MenuTest {
protected:
    void setUpInstall(int coins) {
        prefs().setInt("FirstTimePlayGame", 1);
        prefs().setInt("PathOfNinjaunlocked", 1);
        prefs().setInt("PathOfNinja1", 4);
        prefs().setInt("TotalCoins", coins);
    }
    ButtonMode* story(int index) {
        return SelectModeManager::Instance->bttnMode[static_cast<std::size_t>(index)].get();
    }
    void openStories() {
        openMenu();
        ASSERT_EQ(steps("tap-op StartManager.one_player\n"), "");
    }
};

TEST_F(StoriesTest, ANewInstallationShowsTheFirstStoryOpenAndEveryOtherLockedWithItsPrice) {
    openMenu();
    ASSERT_EQ(steps("tap-op StartManager.one_player\n"), "");
    const std::array<const char*, 12> keys = {"PathOfNinja", "Gravity",      "Cowboy",       "StickOfLaw",
                                              "Classic",     "DeadlySpikes", "PathOfNinja2", "Boxer",
                                              "Advanced",    "Viking",       "Viking2",      "Sword"};
    const std::array<int, 12> prices = {0,     2500,  3500,  4500,  5000,  6000,
                                        10000, 10000, 12000, 15000, 20000, 25000};
    ASSERT_EQ(SelectModeManager::Instance->bttnMode.size(), keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE(keys[i]);
        ButtonMode* b = story(static_cast<int>(i));
        EXPECT_EQ(b->key, keys[i]);
        EXPECT_EQ(SelectModeManager::Instance->modeINFO[i].keyMode, keys[i]);
        EXPECT_EQ(SelectModeManager::Instance->modeINFO[i].price, prices[i]);
        EXPECT_EQ(LockedLevel::GetPriceInCoins(keys[i]), prices[i]);
        EXPECT_EQ(LockedLevel::GetIndexOfButton(keys[i]), static_cast<int>(i));
        EXPECT_EQ(b->isUnlocked(), i == 0);
        EXPECT_EQ(b->bttnMode->interactable, i == 0);
        EXPECT_EQ(b->bttnUnlock->object().activeSelf(), i != 0);
        EXPECT_EQ(b->imgUnlock->activeSelf(), i != 0);
        EXPECT_EQ(b->info->text, "0/45");  // 15 levels, 3 stars each
        if (i > 0) {
            EXPECT_EQ(b->txtPriceUnlock->text, std::to_string(prices[i]));
        }
    }
    // A key the table does not know costs nothing and maps to the first button.
    EXPECT_EQ(LockedLevel::GetPriceInCoins("Nowhere"), 0);
    EXPECT_EQ(LockedLevel::GetIndexOfButton("Nowhere"), 0);
    // The next story of each, the last has none.
    EXPECT_EQ(SelectModeManager::Instance->GetKeyNextMode("PathOfNinja"), "Gravity");
    EXPECT_EQ(SelectModeManager::Instance->GetKeyNextMode("Viking2"), "Sword");
    EXPECT_EQ(SelectModeManager::Instance->GetKeyNextMode("Sword"), "");
    EXPECT_EQ(SelectModeManager::Instance->GetInfoMode("Nowhere").keyMode, "");
}

// The menu's file is edited by hand: the cards and the story records must stay in the same order, so
// that the paths of the scene (a card's name) and what the card shows agree.
TEST_F(StoriesTest, EveryCardIsNamedAfterItsRecordAndShowsItsTitleAndNumber) {
    openStories();
    const auto& records = SelectModeManager::Instance->modeINFO;
    ASSERT_EQ(SelectModeManager::Instance->bttnMode.size(), records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(records[i].keyMode);
        ButtonMode* card = story(static_cast<int>(i));
        EXPECT_EQ(card->object().name(), records[i].keyMode);
        EXPECT_EQ(records[i].indexMode, static_cast<int>(i));
        EXPECT_EQ(card->txtTitle->text, records[i].nameUI);
        EXPECT_EQ(steps("expect-text Canvas/GUISelectMode/List/Content/" + records[i].keyMode +
                        "/OnClickButton/Number " + std::to_string(i + 1) + "\n"),
                  "");
    }
}

TEST_F(StoriesTest, StarsCountEveryLevelStateButTheOpenOneAndAddUpToTheTotal) {
    setUpInstall(10);
    // level states: won with 3, won with 2, open (4 counts nothing), locked
    for (auto [key, value] :
         {std::pair{"PathOfNinja1", 3}, {"PathOfNinja2", 2}, {"PathOfNinja3", 4}, {"Gravity1", 1}})
        prefs().setInt(key, value);
    openStories();
    EXPECT_EQ(story(0)->info->text, "5/45");
    EXPECT_EQ(story(1)->info->text, "1/45");  // stars of a locked story count too
    EXPECT_EQ(CoinManager::totalStar, 6);
    EXPECT_EQ(prefs().getInt("TOTALSTAR"), 6);
}

TEST_F(StoriesTest, UnlockingThroughThePopUpWithExactlyThePriceLeavesNoCoinsAndOpensLevelOne) {
    setUpInstall(2500);
    openStories();
    ASSERT_EQ(steps("tap-op ButtonMode[1].ShowLockedPopup\n"
                    "expect-shown Canvas/LockedLevelPopup\n"
                    "expect-pref StoryName Gravity\n"
                    "expect-text @LockedLevel.CoinsText 2500\n"
                    "expect-hidden @LockedLevel.NotEnoughCoins\n"
                    "tap-op LockedLevel.OnButtons BtnCoins\n"
                    "expect-hidden Canvas/LockedLevelPopup\n"
                    "expect-pref TotalCoins 0\n"
                    "expect-pref Gravityunlocked 1\n"
                    "expect-pref Gravity1 4\n"),
              "");
    EXPECT_EQ(CoinManager::coin, 0);
    EXPECT_TRUE(story(1)->isUnlocked());
    EXPECT_TRUE(story(1)->bttnMode->interactable);
    EXPECT_FALSE(story(1)->bttnUnlock->object().activeSelf());
    // Its level list opens now.
    ASSERT_EQ(steps("tap-op ButtonMode[1].OnClickButton\nexpect-shown Canvas/GUISelect\n"), "");
    EXPECT_EQ(textOf("Canvas/GUISelect/Title"), "Gravity");
}

TEST_F(StoriesTest, ShortOfCoinsThePopUpStaysOpenSaysSoAndOffersTheCoinStore) {
    setUpInstall(2499);
    openStories();
    engine::LogCapture log;
    ASSERT_EQ(steps("tap-op ButtonMode[1].ShowLockedPopup\n"
                    "tap-op LockedLevel.OnButtons BtnCoins\n"
                    "expect-shown Canvas/LockedLevelPopup\n"
                    "expect-shown @LockedLevel.NotEnoughCoins\n"
                    "expect-text @LockedLevel.NotEnoughCoins/Message \"Not enough coins\"\n"
                    "expect-pref TotalCoins 2499\n"
                    "tap-op StartManager.OpenCoinStore\n"
                    "expect-shown Canvas/UICoinsStore\n"),
              "");
    EXPECT_TRUE(log.contains(engine::LogLevel::Info, "Khong du tien unlock mode"));
    EXPECT_FALSE(story(1)->isUnlocked());
    EXPECT_EQ(prefs().getInt("Gravityunlocked"), 0);
    // Back closes the pop-up.
    // Closing the coin store comes back to the pop-up; back closes it.
    ASSERT_EQ(steps("tap-op CoinsStore.CloseCoinStore\nexpect-hidden Canvas/UICoinsStore\n"
                    "tap-op LockedLevel.OnButtons Back\nexpect-hidden Canvas/LockedLevelPopup\n"),
              "");
}

TEST_F(StoriesTest, TheDirectCoinUnlockChargesThePriceOnceAndTellsWhenCoinsAreShort) {
    struct Case {
        int coins;
        bool unlocks;
    };
    for (const Case c : {Case{3499, false}, Case{3500, true}, Case{9000, true}}) {
        SCOPED_TRACE(c.coins);
        freshInstall();
        setUpInstall(c.coins);
        openStories();
        story(2)->onClick_bttnUnlock();
        story(2)->onClick_bttnUnlock();  // a second press changes nothing
        EXPECT_EQ(story(2)->isUnlocked(), c.unlocks);
        EXPECT_EQ(prefs().getInt("Cowboyunlocked"), c.unlocks ? 1 : 0);
        EXPECT_EQ(prefs().getInt("TotalCoins"), c.unlocks ? c.coins - 3500 : c.coins);
        EXPECT_EQ(shown("Canvas/LockedLevelPopup/Frame/NotEnoughCoins"), !c.unlocks);
        EXPECT_EQ(prefs().getString("StoryName"), c.unlocks ? "" : "Cowboy");
    }
}

TEST_F(StoriesTest, AnUnlockNeverLowersTheStarsOfLevelOne) {
    setUpInstall(5000);
    prefs().setInt("Gravity1", 3);  // won before, e.g. on another device of the same store
    openStories();
    ASSERT_EQ(steps("tap-op ButtonMode[1].ShowLockedPopup\ntap-op LockedLevel.OnButtons BtnCoins\n"), "");
    EXPECT_EQ(prefs().getInt("Gravityunlocked"), 1);
    EXPECT_EQ(prefs().getInt("Gravity1"), 3);
    SelectModeManager::writeUnlock("Gravity");  // again, as a finished previous story would
    EXPECT_EQ(prefs().getInt("Gravity1"), 3);
}

TEST_F(StoriesTest, TheRatingRewardUnlocksGravityAndCowboyOnTheMenuAndAnywhereElse) {
    for (bool onMenu : {true, false}) {
        SCOPED_TRACE(onMenu);
        freshInstall();
        setUpInstall(10);
        prefs().setInt("Gravity1", 2);  // bought and played before
        prefs().setInt("Gravityunlocked", 1);
        prefs().setInt("Cowboyunlocked", 0);
        prefs().setInt("Cowboy1", 0);
        if (onMenu)
            openStories();
        else
            open("PathOfNinja_1");
        SelectModeManager::Unlock2Modes();
        EXPECT_EQ(prefs().getInt("Gravityunlocked"), 1);
        EXPECT_EQ(prefs().getInt("Gravity1"), 2);
        EXPECT_EQ(prefs().getInt("Cowboyunlocked"), 1);
        EXPECT_EQ(prefs().getInt("Cowboy1"), 4);
        if (onMenu) {
            EXPECT_TRUE(story(2)->isUnlocked());
        }
    }
}

}  // namespace
