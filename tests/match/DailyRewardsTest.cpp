// Daily rewards: the six-day counter moves once on a later calendar day (whole dates, so a new year
// moves it and a clock set back never does), and each day's coins are collected once per cycle.
#include "MenuFixture.h"

#include "progression/ButtonGetCoin.h"
#include "progression/DailyManager.h"

namespace {

// Runs the counter rule as a plain function of a stored state and a date, with no menu opened. The
// whole date is one number, year * 10000 + month * 100 + day, so 10 March 2025 is 20250310.
// Compared as numbers, such dates sort as the calendar does: 20260101 is above 20251231 though its
// day and month are lower.
TEST(DailyCounterTest, TheCounterMovesOncePerLaterDayAndKeepsTheStoredDayAndMonthAsBefore) {
    using S = DailyManager::State;
    // Both states list dayCount, dayLate, monthLate, dateLate in that order: {2, 10, 3, 20250310}
    // is day 2 of the cycle, last moved on 10 March 2025.
    struct Case {
        const char* what;
        S stored;
        int year, month, day;
        S expected;
    };
    // The stored month changes only in rows where the new day of the month is below the stored
    // one: 30 April to 2 May writes 5, but 5 January to 10 February keeps 1. So monthLate may lag
    // behind, and dateLate is the field that tells the real date.
    const Case cases[] = {
        {"the same day", {2, 10, 3, 20250310}, 2025, 3, 10, {2, 10, 3, 20250310}},
        {"the next day", {2, 10, 3, 20250310}, 2025, 3, 11, {3, 11, 3, 20250311}},
        {"a week later moves by one", {2, 10, 3, 20250310}, 2025, 3, 17, {3, 17, 3, 20250317}},
        {"after day 6 comes day 1", {6, 10, 3, 20250310}, 2025, 3, 11, {1, 11, 3, 20250311}},
        {"the 30th, then the 2nd of the next month", {1, 30, 4, 20250430}, 2025, 5, 2, {2, 2, 5, 20250502}},
        {"5 January, then 10 February: the month stays",
         {1, 5, 1, 20250105},
         2025,
         2,
         10,
         {2, 10, 1, 20250210}},
        {"31 December, then 1 January", {4, 31, 12, 20251231}, 2026, 1, 1, {5, 1, 1, 20260101}},
        {"the clock set back a day", {3, 10, 3, 20250310}, 2025, 3, 9, {3, 10, 3, 20250310}},
        {"the clock set back a month to a later day",
         {3, 10, 3, 20250310},
         2025,
         2,
         20,
         {3, 10, 3, 20250310}},
        {"a stored 0 becomes day 1", {0, 10, 3, 20250310}, 2025, 3, 10, {1, 10, 3, 20250310}},
        // Saves from before the whole date was kept: day and month tell it.
        {"an old save, a later day", {2, 10, 3, 0}, 2025, 3, 12, {3, 12, 3, 20250312}},
        {"an old save, the same day", {2, 10, 3, 0}, 2025, 3, 10, {2, 10, 3, 20250310}},
        {"an old save from December, in January", {2, 28, 12, 0}, 2026, 1, 3, {3, 3, 1, 20260103}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const S got = DailyManager::advance(c.stored, c.year, c.month, c.day);
        EXPECT_EQ(got.dayCount, c.expected.dayCount);
        EXPECT_EQ(got.dayLate, c.expected.dayLate);
        EXPECT_EQ(got.monthLate, c.expected.monthLate);
        EXPECT_EQ(got.dateLate, c.expected.dateLate);
    }
}

class DailyTest : public MenuTest {
protected:
    // Only sets the clock; the counter moves when the menu is next opened. The parsed result is
    // dereferenced at once, so the text must be a valid "2025-12-31 20:00:00" form.
    void at(const char* localTime) { clock = *engine::Device::parseLocalDateTime(localTime); }
    // Takes days from 1 while the array counts from 0. Instance is read afresh on each call, so a
    // menu must be open, and the pointer is not owned by the caller.
    ButtonGetCoin* day(int n) {
        return DailyManager::Instance->btnGetCoin[static_cast<std::size_t>(n - 1)].get();
    }
    bool covered(int n) { return day(n)->block->activeSelf(); }
};

TEST_F(DailyTest, ANewInstallationOffersDayOneAndCoversTheOthers) {
    openMenu(true);
    EXPECT_TRUE(shown("Canvas/winDaily"));
    EXPECT_EQ(DailyManager::Instance->currentDayOfCycle(), 1);
    for (int n = 1; n <= 6; ++n)
        EXPECT_EQ(covered(n), n != 1) << n;
    // The date is stored on opening, before any coins are taken.
    EXPECT_EQ(prefs().getInt("DATELATE"), 20250310);
    // The amounts and names of the scene, growing over the week.
    const int amounts[] = {20, 30, 50, 75, 100, 150};
    for (int n = 1; n <= 6; ++n) {
        EXPECT_EQ(day(n)->txtCoin->text, std::to_string(amounts[n - 1]));
        EXPECT_EQ(day(n)->txtTitle->text, "DAY " + std::to_string(n));
    }
}

TEST_F(DailyTest, EachDaysCoinsAreCollectedOncePerCycleOverSixDays) {
    openMenu(true);
    const int amounts[] = {20, 30, 50, 75, 100, 150};
    // Read after the first opening, so coins already granted by then do not upset the sums.
    int coins = prefs().getInt("TotalCoins");
    // The seventh round returns to day 1, which can be collected again only if its flag from the
    // first round was cleared.
    for (int n = 1; n <= 7; ++n) {
        SCOPED_TRACE(n);
        // For n = 6, 5 % 6 + 1 gives 6; for n = 7, 6 % 6 + 1 gives 1.
        const int d = (n - 1) % 6 + 1;  // after day 6 comes day 1
        ASSERT_TRUE(shown("Canvas/winDaily"));
        EXPECT_EQ(DailyManager::Instance->currentDayOfCycle(), d);
        ASSERT_EQ(steps("tap-op ButtonGetCoin[" + std::to_string(d - 1) + "].onClickBtn\n"), "");
        coins += amounts[d - 1];
        EXPECT_EQ(prefs().getInt("TotalCoins"), coins);
        EXPECT_FALSE(shown("Canvas/winDaily"));
        EXPECT_EQ(prefs().getInt("DAY " + std::to_string(d)), 1);
        // At most one flag is set after a collection: in round 2, DAY 1 must be back at 0.
        for (int other = 1; other <= 6; ++other) {
            if (other == d) continue;
            EXPECT_EQ(prefs().getInt("DAY " + std::to_string(other)), 0) << other;
        }
        // The same day again: the window stays closed.
        openMenu(true);
        EXPECT_FALSE(shown("Canvas/winDaily"));
        // The next day.
        clock += 24 * 3600;
        // Opens the window that the next round expects to find.
        openMenu(true);
    }
}

TEST_F(DailyTest, TheWindowOpensAgainUntilTheDaysCoinsAreTakenAndACoveredDayCannotBeTaken) {
    openMenu(true);
    ASSERT_EQ(steps("tap-op DailyManager.clickBackDaily\n"), "");
    openMenu(true);
    EXPECT_TRUE(shown("Canvas/winDaily"));  // still waiting
    // Day 2 is covered: a finger on it reaches the cover, nothing is paid.
    const int coins = prefs().getInt("TotalCoins");
    // An empty result only says that the step ran; the unchanged coins and flag below show that
    // the cover held.
    ASSERT_EQ(steps("tap-op ButtonGetCoin[1].onClickBtn\n"), "");
    EXPECT_EQ(prefs().getInt("TotalCoins"), coins);
    EXPECT_EQ(prefs().getInt("DAY 2"), 0);
}

TEST_F(DailyTest, ANewYearMovesTheCounterAndAClockSetBackDoesNot) {
    at("2025-12-31 20:00:00");
    openMenu(true);
    at("2026-01-01 09:00:00");
    openMenu(true);
    EXPECT_EQ(DailyManager::Instance->currentDayOfCycle(), 2);
    EXPECT_EQ(prefs().getInt("DAYLATE"), 1);
    EXPECT_EQ(prefs().getInt("MONTHLATE"), 1);
    // 20251230 is below the stored 20260101, so nothing is rewritten, and reaching 1 January again
    // would not count twice.
    at("2025-12-30 09:00:00");  // set back
    openMenu(true);
    EXPECT_EQ(DailyManager::Instance->currentDayOfCycle(), 2);
    EXPECT_EQ(prefs().getInt("DATELATE"), 20260101);
}

TEST_F(DailyTest, RatingFromTheWindowNeedsAStorePageAndPaysNothing) {
    std::vector<std::string> opened;
    // Records links instead of opening them; returning true reports success.
    engine::Device::setLinkHandler([&](const std::string& link) {
        opened.push_back(link);
        return true;
    });
    openMenu(true);
    const int coins = prefs().getInt("TotalCoins");
    // With no store page set, the tap shows a notice and leaves rateUs empty, so the player can
    // still rate later.
    ASSERT_EQ(steps("tap-op DailyManager.rateApp\nexpect-shown @DailyManager.noLinkNotice\n"), "");
    EXPECT_EQ(prefs().getString("rateUs"), "");
    EXPECT_TRUE(opened.empty());
    engine::Settings::setOverride("storePageUrl", "https://store.example/limbfall");
    ASSERT_EQ(steps("tap-op DailyManager.rateApp\n"), "");
    EXPECT_EQ(opened, std::vector<std::string>{"https://store.example/limbfall"});
    EXPECT_EQ(prefs().getString("rateUs"), "true");
    EXPECT_EQ(prefs().getInt("TotalCoins"), coins);
    // The override and the handler are set through static calls, and the handler refers to the
    // local list, so both are undone here.
    engine::Settings::clear();
    engine::Device::setLinkHandler({});
}

}  // namespace
