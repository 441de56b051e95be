// Stored values that would break the game's arithmetic (a balance at the top, a timer of 1e30, a
// game speed of NaN, a text where a number belongs) read as their defaults with one warning each,
// and rewards never wrap the balance round.
#include "core/CoinManager.h"
#include "core/CoreState.h"
#include "core/SharedPreferences.h"
#include "engine/core/Log.h"
#include "engine/core/MemoryPreferenceStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using engine::LogLevel;
using engine::PreferenceValue;

struct StoredCase {
    const char* key;
    PreferenceValue stored;
    bool sound;  // reads back as stored; otherwise as the reader's default, with a warning
};

void store(engine::PreferenceStore& prefs, const char* key, const PreferenceValue& value) {
    if (const auto* i = std::get_if<std::int32_t>(&value))
        prefs.setInt(key, *i);
    else if (const auto* f = std::get_if<float>(&value))
        prefs.setFloat(key, *f);
    else
        prefs.setString(key, std::get<std::string>(value));
}

// Reads the key with the type of its table rule and a default no stored value has.
PreferenceValue readBack(const engine::PreferenceStore& prefs, const char* key) {
    switch (SharedPreferences::rule(key)->type) {
        case engine::PreferenceRule::Type::Int:
            return prefs.getInt(key, -777);
        case engine::PreferenceRule::Type::Float:
            return prefs.getFloat(key, -777.0f);
        default:
            return prefs.getString(key, "-777");
    }
}

PreferenceValue defaultOf(const char* key) {
    switch (SharedPreferences::rule(key)->type) {
        case engine::PreferenceRule::Type::Int:
            return -777;
        case engine::PreferenceRule::Type::Float:
            return -777.0f;
        default:
            return std::string("-777");
    }
}

TEST(StoredValueRulesTest, ValuesOutsideTheirRangeOrOfAnotherTypeReadAsTheDefaultWithOneWarning) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const StoredCase cases[] = {
        {"TotalCoins", 1650, true},
        {"TotalCoins", std::numeric_limits<std::int32_t>::max(), true},
        {"TotalCoins", -2147483634, false},  // what an overflowed reward left behind
        {"TotalCoins", std::string("1650"), false},
        {"TotalCoins", 1650.0f, false},
        {"RestLifeTimer", 300.0f, true},
        {"RestLifeTimer", 1e30f, false},
        {"RestLifeTimer", -5.0f, false},
        {"GAMESPEED", 1.5f, true},
        {"GAMESPEED", nan, false},
        {"GAMESPEED", inf, false},
        {"GAMESPEED", -inf, false},
        {"GAMESPEED", -1.0f, false},
        {"GAMESPEED", 1e9f, false},
        {"Lifes", 5, true},
        {"Lifes", -3, false},
        {"Lifes", 1000000, false},
        {"MUSIC", 1, true},
        {"MUSIC", 7, false},
        {"DAYCOUNT", 6, true},
        {"DAYCOUNT", 7, false},
        {"BOOSTER_KILL", std::numeric_limits<std::int32_t>::max(), false},
        {"TotalHealth1", 0, false},  // the health bar divides by it
        {"StartupAds", 5, true},     // remote switches keep any number the document gave
        {"MyCountryCodeis", std::string("PK"), true},
        {"MyCountryCodeis", 7, false},
        {"Cowboy3", 4, true},  // a level state
        {"Cowboy3", 9, false},
        {"Cowboyunlocked", 2, false},
        {"PathOfNinja2unlocked", 1, true},
        {"PathOfNinja21", 3, true},
        {"Viking12MissionB", 1, true},
        {"Viking12MissionB", 3, false},
        {"adVersion3", nan, false},
        {"adVersion3", 2.0f, true},
    };
    for (const StoredCase& c : cases) {
        SCOPED_TRACE(c.key);
        engine::MemoryPreferenceStore prefs;
        prefs.setRules(&SharedPreferences::rule);
        store(prefs, c.key, c.stored);
        engine::LogCapture log;
        PreferenceValue first = readBack(prefs, c.key);
        for (int i = 0; i < 1000; ++i)  // a value read every frame warns once, not every frame
            readBack(prefs, c.key);
        if (c.sound) {
            EXPECT_TRUE(first == c.stored);
            EXPECT_TRUE(log.lines().empty());
        } else {
            EXPECT_TRUE(first == defaultOf(c.key));
            ASSERT_EQ(log.lines().size(), 1u);
            EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
            EXPECT_EQ(log.lines()[0].text.rfind("The stored value of \"" + std::string(c.key) + "\" ", 0), 0u)
                << log.lines()[0].text;
            EXPECT_TRUE(log.lines()[0].text.ends_with("; its default is used")) << log.lines()[0].text;
        }
    }
}

TEST(StoredValueRulesTest, KeysWithoutARuleAreReadAsStored) {
    engine::MemoryPreferenceStore prefs;
    prefs.setRules(&SharedPreferences::rule);
    prefs.setInt("Monday", 9);  // a daily-reward day: its name is scene data
    prefs.setString("CowboyX", "anything");
    engine::LogCapture log;
    EXPECT_EQ(prefs.getInt("Monday"), 9);
    EXPECT_EQ(prefs.getString("CowboyX"), "anything");
    EXPECT_TRUE(log.lines().empty());
}

TEST(StoredValueRulesTest, RewardsStopAtTheLargestBalanceInsteadOfWrappingRound) {
    CoreState::reset();
    const int top = std::numeric_limits<int>::max();
    CoinManager::coin = top - 5;
    CoinManager::addCoins(10);
    EXPECT_EQ(CoinManager::coin, top);
    CoinManager::addCoins(25);
    EXPECT_EQ(CoinManager::coin, top);
    CoinManager::coin = 3;
    CoinManager::addCoins(-10);
    EXPECT_EQ(CoinManager::coin, 0);
    CoinManager::addCoins(15);
    EXPECT_EQ(CoinManager::coin, 15);
    CoreState::reset();
}

}  // namespace
