/*
 * Moves a daily counter through a six-day cycle and opens the reward window while the current
 * day's coins are uncollected. At creation each button gets its day name and amount; at start the
 * stored state goes through advance, is written back, and then decides which button is open and
 * whether the window shows. The day names double as preference keys, which resetAlldayly sets to
 * zero.
 */
#include "progression/DailyManager.h"

#include "core/CoinManager.h"
#include "core/CoreState.h"
#include "core/ShownNumber.h"
#include "core/StorePage.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Device.h"
#include "progression/ButtonGetCoin.h"
#include "progression/StartManager.h"
#include "progression/TapSound.h"

engine::InstanceSlot<DailyManager> DailyManager::Instance;

namespace {
// Its row in the table of process-wide state (core/CoreState.h).
CoreState::StartValue resetInstance{"DailyManager::Instance", DailyManager::Instance};

const engine::ComponentType<DailyManager> registration("DailyManager", [](auto& t) {
    t.field("winDaily", &DailyManager::winDaily)
        .field("nameDay", &DailyManager::nameDay)
        .field("btnGetCoin", &DailyManager::btnGetCoin)
        .field("Coins", &DailyManager::Coins)
        .field("booterItem", &DailyManager::booterItem)
        .field("noLinkNotice", &DailyManager::noLinkNotice)
        .op("clickBackDaily", &DailyManager::clickBackDaily)
        .op("rateApp", &DailyManager::rateApp);
});

constexpr int kCycleDays = 6;

// Day 5 leads to 6 and day 6 back to 1; a counter of 0, not yet started, also leads to 1.
int nextDay(int dayCount) { return dayCount > kCycleDays - 1 ? 1 : dayCount + 1; }
}  // namespace

void DailyManager::onCreate() {
    if (Coins.size() != nameDay.size() || Coins.size() != btnGetCoin.size())
        engine::log::error("DailyManager: {} amounts, {} day names and {} buttons", Coins.size(),
                           nameDay.size(), btnGetCoin.size());
    // Stops at the shortest of the three lists, so a mismatch leaves the surplus buttons without a
    // name and amount.
    for (std::size_t i = 0; i < Coins.size() && i < nameDay.size() && i < btnGetCoin.size(); ++i)
        if (ButtonGetCoin* button = btnGetCoin[i].get()) button->_Start(nameDay[i], Coins[i]);
}

void DailyManager::onDestroy() { Instance.release(this); }

DailyManager::State DailyManager::advance(State s, int year, int month, int day) {
    const int today = year * 10000 + month * 100 + day;
    // Saves from before the whole date was kept: the date of the last move as far as the day and
    // month tell (this year, or last year when that would lie ahead).
    if (s.dateLate == 0 && s.monthLate >= 1 && s.monthLate <= 12 && s.dayLate >= 1 && s.dayLate <= 31) {
        // Stored day 28 and month 12, visited on 3 January 2030, give 20301228; that lies ahead of
        // 20300103, so 10000 is taken off and 20291228 remains.
        const int guess = year * 10000 + s.monthLate * 100 + s.dayLate;
        s.dateLate = guess > today ? guess - 10000 : guess;
    }
    // Year, month and day in descending weight make plain number order the same as date order. A
    // second visit on the same day, or a clock set back, fails this test and leaves the counter
    // alone.
    if (today > s.dateLate) {
        s.dayCount = nextDay(s.dayCount);
        // The day and month are written as they always were: a move on a later day of the month
        // keeps the stored month, any other move stores both.
        if (s.dayLate < day) {
            s.dayLate = day;
        } else {
            s.dayLate = day;
            s.monthLate = month;
        }
        s.dateLate = today;
    }
    // A zero gets here only when the counter did not move, and the cycle has no day 0.
    if (s.dayCount == 0) s.dayCount = 1;
    return s;
}

void DailyManager::onStart() {
    Instance.claimLast(this);
    auto& prefs = engine::prefs();
    State s{prefs.getInt("DAYCOUNT", 0), prefs.getInt("DAYLATE", 0), prefs.getInt("MONTHLATE", 0),
            prefs.getInt("DATELATE", 0)};
    const engine::DateTime now = engine::Device::now();
    currentDay = now.day;
    currentMonth = now.month;
    // A first run starts on day 1 with today as the last move, whatever was stored, so the counter
    // next moves on a later date.
    if (StartManager::Instance && StartManager::Instance->firstTimePlayGame)
        s = State{1, now.day, now.month, now.year * 10000 + now.month * 100 + now.day};
    else
        s = advance(s, now.year, now.month, now.day);
    dayCount = s.dayCount;
    DayLate = s.dayLate;
    monthLate = s.monthLate;
    prefs.setInt("DAYLATE", DayLate);
    prefs.setInt("DAYCOUNT", dayCount);
    prefs.setInt("MONTHLATE", monthLate);
    prefs.setInt("DATELATE", s.dateLate);
    prefs.flush();
    // Both calls below read `dayCount`, so it must be set before them.
    setStateButton();
    if (winDaily) winDaily->setActive(checkGetAll());
}

void DailyManager::setStateButton() {
    // List positions start at 0 and days at 1: on day 3 only the button at position 2 stays
    // unblocked.
    for (std::size_t i = 0; i < btnGetCoin.size(); ++i)
        if (ButtonGetCoin* button = btnGetCoin[i].get())
            button->_blockButton(static_cast<int>(i) + 1 != dayCount);
}

bool DailyManager::checkGetAll() {
    const auto i = static_cast<std::size_t>(dayCount - 1);
    // A day without a button counts as nothing to collect, which keeps the window closed.
    if (dayCount < 1 || i >= btnGetCoin.size() || !btnGetCoin[i]) return false;
    return !btnGetCoin[i]->check__();
}

void DailyManager::resetAlldayly(const std::string& key) {
    auto& prefs = engine::prefs();
    for (const std::string& name : nameDay)
        if (name != key) prefs.setInt(name, 0);
    prefs.flush();
}

void DailyManager::showTextCoinEffect() {
    if (booterItem) showNumber(*booterItem, CoinManager::coin);
}

void DailyManager::clickBackDaily() {
    // The window's sound sits beside the manager: hiding the window would cut a sound of its own.
    if (auto* sound = object().getComponent<engine::AudioSource>()) sound->play();
    if (winDaily) winDaily->setActive(false);
}

void DailyManager::rateApp() {
    TapSound::play();
    if (!StorePage::open()) {
        if (noLinkNotice) noLinkNotice->setActive(true);
        return;
    }
    // Recorded only once the store page has opened; a failed attempt shows the notice and leaves
    // the preference as it was.
    engine::prefs().setString("rateUs", "true");
    engine::prefs().flush();
}
