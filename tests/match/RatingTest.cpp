// The rating prompt: its rhythm over won matches, the three ways to the store page, the reward of
// the pop-up, and what the player is told when the game has no store page to open.
#include "MenuFixture.h"

#include "progression/RatePopup.h"

namespace {

class RatingTest : public MenuTest {
protected:
    std::vector<std::string> opened;
    RatingTest() {
        engine::Device::setLinkHandler([this](const std::string& link) {
            opened.push_back(link);
            return true;
        });
    }
    ~RatingTest() override {
        engine::Device::setLinkHandler({});
        engine::Settings::clear();
    }
    /// A won match: a new fight scene (which reads the counter) and the win's rhythm check.
    bool winShowsThePrompt() {
        open("PathOfNinja_1");
        GUIManager::Instance->ratingThing();
        return shown("GUI_/RatePopup");
    }
};

TEST_F(RatingTest, AFreshInstallIsAskedAtTheThirdWinThenEverySecondUntilItRates) {
    struct Win {
        bool prompt;
        int counterAfter;
    };
    const Win wins[] = {{false, 1}, {false, 2}, {true, 1}, {false, 2}, {true, 1}, {false, 2}, {true, 1}};
    for (std::size_t i = 0; i < std::size(wins); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(winShowsThePrompt(), wins[i].prompt);
        EXPECT_EQ(prefs().getInt("gameOverCounter"), wins[i].counterAfter);
    }
    // Rated (from the end screen here): the counter keeps rising, the prompt never shows again.
    engine::Settings::setOverride("storePageUrl", "https://store.example/limbfall");
    GUIManager::Instance->OnRateusBtn();
    EXPECT_EQ(prefs().getString("rateUs"), "true");
    for (int win = 0; win < 4; ++win) {
        EXPECT_FALSE(winShowsThePrompt());
        EXPECT_EQ(prefs().getInt("gameOverCounter"), 2 + win);
    }
}

TEST_F(RatingTest, RatingFromThePopUpOpensTheStorePageAndUnlocksTwoStories) {
    engine::Settings::setOverride("storePageUrl", "https://store.example/limbfall");
    prefs().setInt("gameOverCounter", 2);
    prefs().setInt("Gravityunlocked", 1);  // bought before, and played
    prefs().setInt("Gravity1", 3);
    ASSERT_TRUE(winShowsThePrompt());
    runReal(1.0);
    ASSERT_EQ(steps("tap-op RatePopup.OnRateusBtn\nexpect-hidden GUI_/RatePopup\n"), "");
    EXPECT_EQ(opened, std::vector<std::string>{"https://store.example/limbfall"});
    EXPECT_EQ(prefs().getString("rateUs"), "true");
    EXPECT_EQ(prefs().getInt("Gravity1"), 3);
    EXPECT_EQ(prefs().getInt("Cowboyunlocked"), 1);
    EXPECT_EQ(prefs().getInt("Cowboy1"), 4);
}

TEST_F(RatingTest, WithoutAStorePageEveryRateButtonSaysSoAndRecordsNothing) {
    prefs().setInt("gameOverCounter", 2);
    ASSERT_TRUE(winShowsThePrompt());
    runReal(1.0);
    ASSERT_EQ(steps("tap-op RatePopup.OnRateusBtn\n"
                    "expect-shown GUI_/RatePopup\n"
                    "expect-shown @RatePopup.noLinkNotice\n"),
              "");
    GUIManager::Instance->OnRateusBtn();  // the end screen's
    EXPECT_TRUE(find("GUI_/EndScreen/Frame/Normal/NoLinkNotice")->activeSelf());
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(prefs().getString("rateUs"), "");
    EXPECT_EQ(prefs().getInt("Cowboyunlocked"), 0);
    // Later closes the pop-up and asks for the win advert.
    engine::LogCapture log;
    ASSERT_EQ(steps("tap-op RatePopup.OnLaterBtn\nexpect-hidden GUI_/RatePopup\n"), "");
}

}  // namespace
