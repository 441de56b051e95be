#pragma once
// The names of the stored keys that are not written as literals where they are used, and the one
// table of every fixed key the game reads or writes: its type, the default its readers pass and,
// for a number, the range of values that make sense (a stored value outside it, or of another
// type, reads as the default: the store checks every read against rule()). Composed keys (story +
// "unlocked", story + level, story + level + "MissionA", daily-reward day names) are ints with the
// default 0; see the table's end.

#include "engine/core/PreferenceStore.h"

#include <array>
#include <cfloat>
#include <cstddef>
#include <cstdint>
#include <string_view>

/// One stored key: its type, the default its readers pass, and the range of a number.
struct PreferenceKey {
    enum class Type { Int, Float, String };
    std::string_view name;
    Type type;
    float defaultNumber;           // int or float default
    std::string_view defaultText;  // string default
    double min = 0;                // the range of sound values of a number, both ends included
    double max = 0;

    /// The same key with the range [lowest, highest].
    constexpr PreferenceKey in(double lowest, double highest) const {
        PreferenceKey k = *this;
        k.min = lowest;
        k.max = highest;
        return k;
    }
};

namespace preference_key {
constexpr double kIntMax = INT32_MAX;
/// Counts that grow by small steps (boosters, advert counters): far from any overflow.
constexpr double kCount = 1e9;

/// An int of any 32-bit value unless narrowed with in().
constexpr PreferenceKey kInt(std::string_view n, int d = 0) {
    return {n, PreferenceKey::Type::Int, static_cast<float>(d), "", INT32_MIN, kIntMax};
}
/// A yes/no integer flag: 0 or 1.
constexpr PreferenceKey kFlag(std::string_view n) { return kInt(n).in(0, 1); }
/// A float of any finite value unless narrowed with in().
constexpr PreferenceKey kFloat(std::string_view n, float d = 0.0f) {
    return {n, PreferenceKey::Type::Float, d, "", -FLT_MAX, FLT_MAX};
}
constexpr PreferenceKey kString(std::string_view n, std::string_view d = "") {
    return {n, PreferenceKey::Type::String, 0.0f, d};
}
}  // namespace preference_key

struct SharedPreferences {
    /// Values of a level state key (story + level).
    static constexpr int kLevelLocked = 0;
    static constexpr int kLevelOpen = 4;

    static constexpr std::string_view UnlockNxtShoot = "UnlockNxtShoot";
    static constexpr std::string_view isTutorial1Finished = "isTutorial1Finished";
    static constexpr std::string_view isTutorial2Finished = "isTutorial2Finished";
    static constexpr std::string_view isTutorial3Finished = "isTutorial3Finished";
    static constexpr std::string_view MyCountryCodeis = "MyCountryCodeis";
    static constexpr std::string_view adVersion = "adVersion";
    static constexpr std::string_view CurrentCustomAd = "CurrentCustomAd";
    static constexpr std::string_view XYZ = "XYZ";
    static constexpr std::string_view rateCounter = "rateCounter";
    static constexpr std::string_view canRate = "canRate";
    static constexpr std::string_view rateUs = "rateUs";
    static constexpr std::string_view gameOverCounter = "gameOverCounter";
    static constexpr std::string_view StoryName = "StoryName";
    static constexpr std::string_view Lifes = "Lifes";
    static constexpr std::string_view RestLifeTimer = "RestLifeTimer";
    static constexpr std::string_view DateOfExit = "DateOfExit";
    static constexpr std::string_view TotalHealth1 = "TotalHealth1";
    static constexpr std::string_view TotalDame1 = "TotalDame1";
    static constexpr std::string_view DameChanged1 = "DameChanged1";
    static constexpr std::string_view TotalHealth2 = "TotalHealth2";
    static constexpr std::string_view TotalDame2 = "TotalDame2";
    static constexpr std::string_view DameChanged2 = "DameChanged2";
    static constexpr std::string_view TotalCoins = "TotalCoins";
    static constexpr std::string_view AdsPrefAtStart = "AdsPrefAtStart";
    static constexpr std::string_view StartupAds = "StartupAds";
    static constexpr std::string_view PauseAds = "PauseAds";
    static constexpr std::string_view PauseAdsCounter = "PauseAdsCounter";
    static constexpr std::string_view AdsPrefAtPause = "AdsPrefAtPause";
    static constexpr std::string_view GameWinAds = "GameWinAds";
    static constexpr std::string_view GameLoseAds = "GameLoseAds";
    static constexpr std::string_view AdsPrefAtEnd = "AdsPrefAtEnd";
    static constexpr std::string_view GameLoosAdsCounter = "GameLoosAdsCounter";
    static constexpr std::string_view RewardedAdsCounter = "RewardedAdsCounter";
    static constexpr std::string_view packageURL = "packageURL";
    /// The nine remote-version keys, index 0 to 8.
    static constexpr std::array<std::string_view, 9> PlistVersion = {
        "PlistVersionR0", "PlistVersionR1", "PlistVersionR2", "PlistVersionR3", "PlistVersionR4",
        "PlistVersionR5", "PlistVersionR6", "PlistVersionR7", "PlistVersionR8"};

    /// Every fixed key the game reads or writes, with its type and default.
    static constexpr std::array Keys = {
        // Progression.
        preference_key::kFlag("FirstTimePlayGame"), preference_key::kFlag("PathOfNinjaunlocked"),
        preference_key::kInt("PathOfNinja1").in(0, kLevelOpen), preference_key::kString(StoryName),
        preference_key::kInt("TOTALSTAR").in(0, 100000), preference_key::kFlag("ToLevel"),
        preference_key::kString(UnlockNxtShoot), preference_key::kString(XYZ),
        preference_key::kString("MODE_CONTINUE"), preference_key::kInt("LEVEL_CONTINUE").in(0, 10000),
        preference_key::kInt("BESTKILL").in(0, preference_key::kIntMax),
        // Economy.
        preference_key::kInt(TotalCoins).in(0, preference_key::kIntMax),
        preference_key::kInt("BOOSTER_HEALTH").in(0, preference_key::kCount),
        preference_key::kInt("BOOSTER_STRENGH").in(0, preference_key::kCount),
        preference_key::kInt("BOOSTER_KILL").in(0, preference_key::kCount),
        preference_key::kInt("DAYLATE").in(0, 31), preference_key::kInt("MONTHLATE").in(0, 12),
        preference_key::kInt("DAYCOUNT").in(0, 6),
        // Lives (the timer at most a week: no regeneration period comes near).
        preference_key::kInt(Lifes).in(0, 100), preference_key::kFlag("Lauched"),
        preference_key::kFloat(RestLifeTimer).in(0, 7 * 24 * 3600), preference_key::kString(DateOfExit),
        // Options (a game speed beyond 10 makes the fighters' steering jump).
        preference_key::kFlag("MUSIC"), preference_key::kFlag("SOUND"), preference_key::kFlag("VIBRATION"),
        preference_key::kFlag("JOY_LEFT"), preference_key::kFloat("GAMESPEED").in(0, 10),
        // Match flow (the health bars read "TotalHealth" with 8 and "TotalDame" with 1).
        preference_key::kInt(TotalHealth1, 8).in(1, 1e6), preference_key::kInt(TotalDame1, 1).in(0, 1e6),
        preference_key::kString(DameChanged1), preference_key::kInt(TotalHealth2, 8).in(1, 1e6),
        preference_key::kInt(TotalDame2, 1).in(0, 1e6), preference_key::kString(DameChanged2),
        preference_key::kString("TimerPopup"), preference_key::kString("SecondTime"),
        preference_key::kString("OnlyCoinsBtn"), preference_key::kString("FromBoostersBtn"),
        preference_key::kString("BtnName"), preference_key::kFlag("NEVERSHOWAGAIN"),
        preference_key::kString(isTutorial1Finished), preference_key::kString(isTutorial2Finished),
        preference_key::kString(isTutorial3Finished),
        // Remote settings, adverts, rating (one reader of the versions passes "v0.0"). The advert
        // switches and "rateCounter" hold whatever 32-bit number the remote document gave.
        preference_key::kString(PlistVersion[0], "V0.0"), preference_key::kString(PlistVersion[1], "V0.0"),
        preference_key::kString(PlistVersion[2], "V0.0"), preference_key::kString(PlistVersion[3], "V0.0"),
        preference_key::kString(PlistVersion[4], "V0.0"), preference_key::kString(PlistVersion[5], "V0.0"),
        preference_key::kString(PlistVersion[6], "V0.0"), preference_key::kString(PlistVersion[7], "V0.0"),
        preference_key::kString(PlistVersion[8], "V0.0"), preference_key::kString(MyCountryCodeis),
        preference_key::kInt(StartupAds, 1), preference_key::kInt(PauseAds, 1),
        preference_key::kInt(GameWinAds, 1), preference_key::kInt(GameLoseAds, 0),
        preference_key::kInt(rateCounter), preference_key::kString(canRate),
        preference_key::kInt(AdsPrefAtStart).in(0, preference_key::kCount),
        preference_key::kInt(AdsPrefAtPause).in(0, preference_key::kCount),
        preference_key::kInt(PauseAdsCounter).in(0, preference_key::kCount),
        preference_key::kInt(GameLoosAdsCounter).in(0, preference_key::kCount),
        preference_key::kInt(RewardedAdsCounter).in(0, preference_key::kCount),
        preference_key::kInt(AdsPrefAtEnd, 1).in(0, preference_key::kCount),
        preference_key::kString("ThisisFirstGame"), preference_key::kInt(CurrentCustomAd, 1).in(0, 100000),
        preference_key::kString(packageURL), preference_key::kString(rateUs),
        // Read with 1 at the opening of a match and with 0 by the win check.
        preference_key::kInt(gameOverCounter, 1).in(0, preference_key::kCount)};

    /// The table entry of a fixed key, or nullptr (composed keys are not in the table).
    static constexpr const PreferenceKey* find(std::string_view name) {
        for (const PreferenceKey& k : Keys)
            if (k.name == name) return &k;
        return nullptr;
    }
    /// Composed keys: story + "unlocked", story + level, story + level + "MissionA"/"B"/"C", day names.
    static constexpr int kComposedDefault = 0;

    /// The story keys that composed keys start with, in the stories' fixed order.
    static constexpr std::array<std::string_view, 12> StoryKeys = {
        "PathOfNinja",  "Gravity", "Cowboy",   "StickOfLaw", "Classic", "DeadlySpikes",
        "PathOfNinja2", "Boxer",   "Advanced", "Viking",     "Viking2", "Sword"};

    /// What the store lets a read of `key` return: its type and range, from the table, for the
    /// composed keys of stories, levels and missions, and for house-advert versions; nullptr for
    /// other keys (daily-reward day names are scene data). Installed on the store at start-up.
    static const engine::PreferenceRule* rule(std::string_view key);
};
