#pragma once
// The remote settings controller: at start-up it fetches the settings list (the addresses of the
// remote documents), then the info document (advert switches, rating values, blocked countries,
// versions), stores the settings in the preference store or, when nothing can be fetched, fixed
// fallback values with every interstitial off; downloads the game-data documents whose versions
// changed and hands them to the game-data store; and decides from the player's country whether
// the AM network is blocked (`blockAds`). Created once, kept across scene loads; all of its work
// runs as delayed actions, so the menus stay usable meanwhile.

#include "core/SharedPreferences.h"
#include "engine/core/Component.h"
#include "engine/core/Instance.h"
#include "remote/IPData.h"

#include <array>
#include <map>
#include <string>
#include <vector>

class PlistSBRControler : public engine::Behaviour {
public:
    static constexpr std::size_t kSlots = SharedPreferences::PlistVersion.size();
    /// Longest text of the info document that is kept ("YES" and "NO" are what it carries).
    static constexpr std::size_t kMaxRemoteText = 256;
    using StringMap = std::map<std::string, std::string>;

    static engine::InstanceSlot<PlistSBRControler> instance;  // first wins; later copies destroy themselves
    static bool blockAds;    // the player's country is blocked: no AM adverts (decided once per run)
    std::string SBR;         // key of the info document's address in the settings list
    std::string serverUrl1;  // address of the settings list
    static std::array<std::string, kSlots> plistVersion;  // remote version of each game-data slot
    IPData ipDat;                                         // the player's country
    StringMap sbrDictionary;                              // the settings list
    StringMap infoDictionary;                             // the info document
    std::array<int, kSlots> plistSbrNumbers{};            // settings-list key of each slot (73 + slot)
    std::vector<std::string> dfData;                      // downloaded text of each slot ("" until then)
    std::array<bool, kSlots> downloadCompleted{};         // per-slot "done"
    std::vector<std::string> blockedCountries;            // country codes without AM adverts
    std::string CanRate;                                  // "CanRate_"
    std::string policyPopup;                              // "Policypop"
    std::string ipLoockUpAddress;                         // address of the country lookup
    std::string contriesCodes;                            // blocked codes as received, joined by "+"
    int rateCounter = 0;
    int popupAds = 0;     // start-up interstitial switch
    int pauseAds = 0;     // pause interstitial switch
    int gamelossAds = 0;  // lost-match interstitial switch
    int gameWinAds = 0;   // won-match interstitial switch

    void onCreate() override;
    void onDestroy() override;

    /// Fetches the settings list, then starts GetInfoPlistData.
    engine::Task GetSbrUrlData(std::string url);
    /// Fetches the info document, takes it over and starts the slot downloads.
    engine::Task GetInfoPlistData();
    /// Fetches the game-data document of one slot when its version changed.
    engine::Task DownloadGameDataPlists(int index);
    /// Waits for every slot to be done, then hands the texts to the game-data store.
    engine::Task CheckForAllDownload();
    /// Copies the info document into the fields and stores them. False (logged, nothing stored)
    /// when an integer setting is not a number.
    bool SetInfoData(const StringMap& dictionary);
    /// Marks every slot done and stores the fallback values.
    void SetDefaultValues();
    /// Writes the settings to the preference store, builds the blocked list, starts GetCountryCode.
    void SetPrefValues();
    /// Fills plistVersion from the info document; always "true".
    std::string SetPlistVersions(const StringMap& dictionary);
    /// Finds the player's country: the saved one, else the lookup service, else "PK".
    engine::Task GetCountryCode();
    /// Waits for the country and the blocked list, then sets blockAds.
    engine::Task CheckAdsBlockCountries();

    /// Puts the shared values back to their start values (a new run in tests).
    static void resetStatics();
};
