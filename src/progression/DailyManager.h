#pragma once
// The daily rewards: on the first opening of the main menu on a later calendar day the daily
// counter moves on by one day of a six-day cycle, and the daily window offers that day's coins,
// once per cycle. Days are compared as whole dates, so a new year moves the counter like any new
// day and a clock set back never moves it; the date of the last move is kept under "DATELATE"
// (year * 10000 + month * 100 + day) beside the day and month the counter has always stored.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Instance.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

class ButtonGetCoin;

class DailyManager : public engine::Behaviour {
public:
    static engine::InstanceSlot<DailyManager> Instance;     // last wins, before the first frame
    engine::Handle<engine::SceneObject> winDaily;           // the daily window
    std::vector<std::string> nameDay;                       // each day's title and preference key
    std::vector<engine::Handle<ButtonGetCoin>> btnGetCoin;  // the day buttons, day 1 first
    std::vector<int> Coins;                                 // each day's coins
    engine::Handle<engine::Text> booterItem;                // the booster store's coin text
    engine::Handle<engine::SceneObject> noLinkNotice;       // shown when the store page cannot be opened

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

    /// Every button except the one of the current day gets its overlay.
    void setStateButton();
    /// True when the current day's reward is not yet collected.
    bool checkGetAll();
    /// Writes 0 to the key of every day but `key`.
    void resetAlldayly(const std::string& key);
    void showTextCoinEffect();
    /// The window's sound (the audio source beside the manager), then the window hidden.
    void clickBackDaily();
    /// Opens the game's store page to rate it (no reward here).
    void rateApp();

    int currentDayOfCycle() const { return dayCount; }

    /// The counter's move for a visit: today's date against the stored state. Pure, for tests.
    struct State {
        int dayCount = 0;   // 1 to 6
        int dayLate = 0;    // "DAYLATE": day of month of the last move
        int monthLate = 0;  // "MONTHLATE": its month
        int dateLate = 0;   // "DATELATE": its whole date, yyyymmdd (0: not kept yet)
    };
    static State advance(State stored, int year, int month, int day);

private:
    int dayCount = 1;
    int DayLate = 0;
    int monthLate = 0;
    int currentDay = 0;
    int currentMonth = 0;
};
