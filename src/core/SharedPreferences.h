#pragma once
// The names of the stored keys that are not written as literals where they are used.

#include <array>
#include <string_view>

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
};
