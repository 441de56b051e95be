#pragma once
// The house adverts' downloader, kept across scene loads with its pop-up (CustomAdPopup). 5 s of
// real time after it is made it fetches the address list ("AdsSBR.plist"), whose entry "28" is the
// address of the advert list; it takes the advert list over, saves it ("CustomAdData.cad") and
// prepares the advert due next ("CurrentCustomAd", wrapping to 0 after the last): it downloads the
// picture when the advert's version differs from the saved picture's ("adVersion" + n), else it
// loads the saved picture ("CustomAds/Ad{n}.jpg"). When the address list cannot be fetched the
// saved list is used. Without an address (the setting "houseAdsListUrl", empty by default) house
// adverts are off and nothing is requested.

#include "ads/AdInfo.h"
#include "ads/CustomAdInfo.h"
#include "ads/HouseAdvertSource.h"
#include "core/PlistReader.h"
#include "engine/core/Instance.h"
#include "engine/core/Task.h"
#include "engine/render/Sprite.h"

#include <optional>
#include <string>
#include <string_view>

class CustomeAdDownloader : public HouseAdvertSource {
public:
    /// The setting of the address list's address; the scene's `adsSbrLink` takes its place when set.
    static constexpr std::string_view kAddressSetting = "houseAdsListUrl";

    static engine::InstanceSlot<CustomeAdDownloader> instance;  // first wins; later copies go
    static bool haveCustomeAdData;                              // a usable list is present
    std::string adsSbrLink;                                     // the address list (scene; else the setting)
    std::string adSbrNumber = "28";                             // its key of the advert list's address
    static AdInfo myCustomAdInfo;                               // the current advert list
    CustomAdInfo mycurrentAdInfo;                               // the advert due next
    PlistReader adsSbrList;                                     // the address list
    PlistReader adsInfoList;                                    // the advert list as read
    engine::SpritePtr customImage;  // the picture of the advert due next, once prepared

    void onCreate() override;
    void onDestroy() override;

    /// True when the advert due next is prepared; then it is also put into the pop-up.
    static bool IsCustomAdReady();
    /// Shows the pop-up and moves "CurrentCustomAd" on by one.
    static void ShowCustomAd();
    /// Waits for a list, then prepares the advert due next.
    engine::Task StartRequest();

    /// The adverts of an advert list, taken over in document order: nothing, with `error` set, when
    /// the list cannot be taken over (then nothing is saved). Links missing from an advert take the
    /// fallback links of the settings.
    static std::optional<AdInfo> TakeListOver(const PlistReader& list, std::string& error);

    // HouseAdvertSource, for the pop-up's scene controls.
    bool prepared() override { return IsCustomAdReady(); }
    void showPrepared() override { ShowCustomAd(); }
    void prepareNext() override { startAction(StartRequest()); }

    /// The number of the advert whose picture is prepared or on its way, or -1.
    int preparedNumber() const { return preparing_; }

    /// Puts the static state back to its start values (tests).
    static void resetStatics();
    struct StateRows;  // its rows in the table of process-wide state (core/CoreState.h)

private:
    engine::Task FetchAdsSbrList();
    engine::Task FetchAdsInfoList();
    engine::Task DownloadImage(int number, CustomAdInfo advert);
    void LoadSavedImage(int number);
    void UseSavedList();

    int preparing_ = -1;
};
