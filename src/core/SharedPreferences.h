#pragma once
// The names of the stored keys that are not written as literals where they are used, and the one
// table of every fixed key the game reads or writes: its type and the default its readers pass.
// Composed keys (story + "unlocked", story + level, story + level + "MissionA", daily-reward day
// names) are ints with the default 0; see the table's end.

#include <array>
#include <cstddef>
#include <string_view>

/// One stored key: its type and the default its readers pass.
struct PreferenceKey {
    enum class Type { Int, Float, String };
    std::string_view name;
    Type type;
    float defaultNumber;           // int or float default
    std::string_view defaultText;  // string default
};

namespace preference_key {
constexpr PreferenceKey kInt(std::string_view n, int d = 0) {
    return {n, PreferenceKey::Type::Int, static_cast<float>(d), ""};
}
constexpr PreferenceKey kFloat(std::string_view n, float d = 0.0f) {
    return {n, PreferenceKey::Type::Float, d, ""};
}
constexpr PreferenceKey kString(std::string_view n, std::string_view d = "") {
    return {n, PreferenceKey::Type::String, 0.0f, d};
}
}  // namespace preference_key

struct SharedPreferences {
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
        preference_key::kInt("FirstTimePlayGame"), preference_key::kInt("PathOfNinjaunlocked"),
        preference_key::kInt("PathOfNinja1"), preference_key::kString(StoryName),
        preference_key::kInt("TOTALSTAR"), preference_key::kInt("ToLevel"),
        preference_key::kString(UnlockNxtShoot), preference_key::kString(XYZ),
        preference_key::kString("MODE_CONTINUE"), preference_key::kInt("LEVEL_CONTINUE"),
        preference_key::kInt("BESTKILL"),
        // Economy.
        preference_key::kInt(TotalCoins), preference_key::kInt("BOOSTER_HEALTH"),
        preference_key::kInt("BOOSTER_STRENGH"), preference_key::kInt("BOOSTER_KILL"),
        preference_key::kInt("DAYLATE"), preference_key::kInt("MONTHLATE"), preference_key::kInt("DAYCOUNT"),
        // Lives.
        preference_key::kInt(Lifes), preference_key::kInt("Lauched"), preference_key::kFloat(RestLifeTimer),
        preference_key::kString(DateOfExit),
        // Options.
        preference_key::kInt("MUSIC"), preference_key::kInt("SOUND"), preference_key::kInt("VIBRATION"),
        preference_key::kInt("JOY_LEFT"), preference_key::kFloat("GAMESPEED"),
        // Match flow (the health bars read "TotalHealth" with 8 and "TotalDame" with 1).
        preference_key::kInt(TotalHealth1, 8), preference_key::kInt(TotalDame1, 1),
        preference_key::kString(DameChanged1), preference_key::kInt(TotalHealth2, 8),
        preference_key::kInt(TotalDame2, 1), preference_key::kString(DameChanged2),
        preference_key::kString("TimerPopup"), preference_key::kString("SecondTime"),
        preference_key::kString("OnlyCoinsBtn"), preference_key::kString("FromBoostersBtn"),
        preference_key::kString("BtnName"), preference_key::kInt("NEVERSHOWAGAIN"),
        preference_key::kString(isTutorial1Finished), preference_key::kString(isTutorial2Finished),
        preference_key::kString(isTutorial3Finished),
        // Remote settings, adverts, rating (one reader of the versions passes "v0.0").
        preference_key::kString(PlistVersion[0], "V0.0"), preference_key::kString(PlistVersion[1], "V0.0"),
        preference_key::kString(PlistVersion[2], "V0.0"), preference_key::kString(PlistVersion[3], "V0.0"),
        preference_key::kString(PlistVersion[4], "V0.0"), preference_key::kString(PlistVersion[5], "V0.0"),
        preference_key::kString(PlistVersion[6], "V0.0"), preference_key::kString(PlistVersion[7], "V0.0"),
        preference_key::kString(PlistVersion[8], "V0.0"), preference_key::kString(MyCountryCodeis),
        preference_key::kInt(StartupAds, 1), preference_key::kInt(PauseAds, 1),
        preference_key::kInt(GameWinAds, 1), preference_key::kInt(GameLoseAds, 0),
        preference_key::kInt(rateCounter), preference_key::kString(canRate),
        preference_key::kInt(AdsPrefAtStart), preference_key::kInt(AdsPrefAtPause),
        preference_key::kInt(PauseAdsCounter), preference_key::kInt(GameLoosAdsCounter),
        preference_key::kInt(RewardedAdsCounter), preference_key::kInt(AdsPrefAtEnd, 1),
        preference_key::kString("ThisisFirstGame"), preference_key::kInt(CurrentCustomAd, 1),
        preference_key::kString(packageURL), preference_key::kString(rateUs),
        // Read with 1 at the opening of a match and with 0 by the win check.
        preference_key::kInt(gameOverCounter, 1)};

    /// The table entry of a fixed key, or nullptr (composed keys are not in the table).
    static constexpr const PreferenceKey* find(std::string_view name) {
        for (const PreferenceKey& k : Keys)
            if (k.name == name) return &k;
        return nullptr;
    }
    /// Composed keys: story + "unlocked", story + level, story + level + "MissionA"/"B"/"C", day names.
    static constexpr int kComposedDefault = 0;
    /// Values of a level state key (story + level).
    static constexpr int kLevelLocked = 0;
    static constexpr int kLevelOpen = 4;
};
