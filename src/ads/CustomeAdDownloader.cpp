/*
 * Fetches the house-advert lists, prepares one picture at a time and shows it through the pop-up
 * on the same object. Two actions start together: one brings in the list, the other waits for
 * haveCustomeAdData and then picks the advert. They meet in the static list and that flag, so the
 * list must be in place before the flag turns true. The stored number CurrentCustomAd carries the
 * rotation from one run to the next, and preparing_ tells a late download whether its advert is
 * still wanted.
 */
#include "ads/CustomeAdDownloader.h"

#include "ads/CustomAdDataHandler.h"
#include "ads/CustomAdPopup.h"
#include "core/CoreState.h"
#include "core/RealTimeWait.h"
#include "core/SharedPreferences.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/HttpClient.h"
#include "engine/data/Settings.h"

#include <fmt/format.h>

#include <limits>
#include <utility>

engine::InstanceSlot<CustomeAdDownloader> CustomeAdDownloader::instance;
bool CustomeAdDownloader::haveCustomeAdData = false;
AdInfo CustomeAdDownloader::myCustomAdInfo;

// Their rows in the table of process-wide state (core/CoreState.h).
struct CustomeAdDownloader::StateRows {
    CoreState::StartValue<engine::InstanceSlot<CustomeAdDownloader>> instance{"CustomeAdDownloader::instance",
                                                                              CustomeAdDownloader::instance};
    CoreState::StartValue<bool> haveData{"CustomeAdDownloader::haveCustomeAdData",
                                         CustomeAdDownloader::haveCustomeAdData};
    CoreState::StartValue<AdInfo> list{"CustomeAdDownloader::myCustomAdInfo",
                                       CustomeAdDownloader::myCustomAdInfo};
};

namespace {
// Placed after the static fields so that they are constructed before the rows refer to them.
CustomeAdDownloader::StateRows stateRows;

const engine::ComponentType<CustomeAdDownloader> registration("CustomeAdDownloader", [](auto& t) {
    t.field("adsSbrLink", &CustomeAdDownloader::adsSbrLink)
        .op("StartRequest", &CustomeAdDownloader::prepareNext);
});

constexpr double kFirstFetchDelaySeconds = 5.0;
constexpr int kAddressListTimeoutSeconds = 5;
constexpr int kAdvertListTimeoutSeconds = 10;
constexpr int kPictureTimeoutSeconds = 5;
// The links an advert without "AdAppLink" or "AdSSLink" takes (empty: a tap closes the pop-up, and
// there is no picture to download).
constexpr std::string_view kFallbackAppLinkSetting = "houseAdFallbackAppLink";
constexpr std::string_view kFallbackPictureLinkSetting = "houseAdFallbackPictureLink";

// One key for each advert number, such as "adVersion3" for advert 3.
std::string versionKey(int number) { return fmt::format("{}{}", SharedPreferences::adVersion, number); }
}  // namespace

void CustomeAdDownloader::resetStatics() { CoreState::resetOwner("CustomeAdDownloader"); }

void CustomeAdDownloader::onCreate() {
    // A later copy removes its whole object and returns before any action starts, so the lists are
    // not requested twice.
    if (!instance.claimFirst(this)) {
        object().world().destroy(&object());
        return;
    }
    // Set on the root, so the object stays together with its parents when scenes change.
    object().root().setKeepAcrossLoads(true);
    if (adsSbrLink.empty()) adsSbrLink = engine::Settings::get(kAddressSetting);
    adSbrNumber = "28";
    // The order of these two does not matter, since StartRequest waits until a list is there.
    startAction(FetchAdsSbrList());
    startAction(StartRequest());
}

void CustomeAdDownloader::onDestroy() { instance.release(this); }

// ---- The lists ------------------------------------------------------------------------------------

engine::Task CustomeAdDownloader::FetchAdsSbrList() {
    // The saved list is not read in this case either, so haveCustomeAdData stays false and
    // StartRequest keeps waiting.
    if (adsSbrLink.empty()) {
        engine::log::info("House adverts are off: no address of their address list is set");
        co_return;
    }
    // Real time, so a frozen game does not hold the fetch back.
    co_await WaitForRealSeconds(kFirstFetchDelaySeconds);
    engine::HttpResult reply = co_await engine::httpGet(
        adsSbrLink, {.timeoutSeconds = kAddressListTimeoutSeconds, .kind = engine::HttpBodyKind::Document});
    if (reply.failed()) {
        engine::log::error("Failed to download with error:- {}", reply.error);
        // The saved list comes in here, when the address list cannot be fetched; a failed fetch of
        // the advert list itself leaves the current list and flag as they are.
        UseSavedList();
        co_return;
    }
    engine::log::error("{}", reply.body);
    if (!adsSbrList.Load(reply.body))
        engine::log::error("The house-advert address list cannot be read: {}", adsSbrList.error());
    co_await FetchAdsInfoList();
}

void CustomeAdDownloader::UseSavedList() {
    std::optional<AdInfo> saved = CustomAdDataHandler::LoadCustomAdsData();
    myCustomAdInfo = saved ? std::move(*saved) : AdInfo{};
    // Still correct after the move above: moving the contents out leaves the optional itself
    // engaged.
    haveCustomeAdData = saved.has_value();
}

engine::Task CustomeAdDownloader::FetchAdsInfoList() {
    const PlistValue* entry = adsSbrList.find(adSbrNumber);
    // A missing entry and one that is not a string both give null here and end the fetch.
    const std::string* address = entry ? entry->asString() : nullptr;
    if (!address) {
        engine::log::error("Return due to given sbr number is not in the ad sbr list");
        co_return;
    }
    engine::HttpResult reply = co_await engine::httpGet(
        *address, {.timeoutSeconds = kAdvertListTimeoutSeconds, .kind = engine::HttpBodyKind::Document});
    if (reply.failed()) {
        engine::log::error("Failed to download with error:- {}", reply.error);
        co_return;
    }
    const bool read = adsInfoList.Load(reply.body);
    engine::log::error("{}", reply.body);
    // Holds the reader's message when the text does not load; otherwise TakeListOver fills it in
    // if the contents are refused.
    std::string why = read ? "" : adsInfoList.error();
    std::optional<AdInfo> list = read ? TakeListOver(adsInfoList, why) : std::nullopt;
    if (!list) {
        engine::log::error("The house-advert list cannot be used: {}", why);
        myCustomAdInfo = AdInfo{};
        co_return;
    }
    myCustomAdInfo = std::move(*list);
    // A failed save costs just the copy for later runs; the list in memory is used all the same.
    if (CustomAdDataHandler::SaveCustomAdsData(myCustomAdInfo)) engine::log::error("Saved the info list");
    // Set last, because it releases StartRequest, which reads the list at once. An empty list
    // keeps it false.
    haveCustomeAdData = !myCustomAdInfo.allAdsDic.empty();
}

std::optional<AdInfo> CustomeAdDownloader::TakeListOver(const PlistReader& list, std::string& error) {
    return AdInfo::FromAdvertList(list, engine::Settings::get(kFallbackAppLinkSetting),
                                  engine::Settings::get(kFallbackPictureLinkSetting), error);
}

// ---- The advert due next --------------------------------------------------------------------------

engine::Task CustomeAdDownloader::StartRequest() {
    co_await engine::waitUntil([] { return haveCustomeAdData; });
    engine::PreferenceStore& prefs = engine::prefs();
    const int count = static_cast<int>(myCustomAdInfo.allAdsDic.size());
    int n = prefs.getInt(SharedPreferences::CurrentCustomAd, 1);
    // Valid numbers run from 0 to count - 1. With 3 adverts a stored 3 becomes 0, and with a
    // single advert the default 1 does too. With no adverts n is 0, the lookup below finds nothing
    // and no picture is prepared.
    if (n >= count || n < 0) n = 0;
    engine::log::error("cca is:- {} myCustomAdInfo.allAdsDic.Count: {}", n, count);
    // Cleared before the new picture is sought, so IsCustomAdReady is false meanwhile and cannot
    // pair the old picture with the new advert.
    customImage.reset();
    preparing_ = -1;
    if (auto advert = myCustomAdInfo.allAdsDic.find(n); advert != myCustomAdInfo.allAdsDic.end()) {
        mycurrentAdInfo = advert->second;
        preparing_ = n;
        // An exact comparison suits here because the stored number is a copy of an earlier list's
        // version: 1.5 against a stored 1.5 loads the saved picture, while 1.6 downloads.
        // preparing_ is already set, as DownloadImage checks it.
        if (mycurrentAdInfo.adVersion != prefs.getFloat(versionKey(n), 0.0f))
            startAction(DownloadImage(n, mycurrentAdInfo));
        else
            LoadSavedImage(n);
    }
    // Stores the wrapped number, so that ShowCustomAd counts on from a valid one.
    prefs.setInt(SharedPreferences::CurrentCustomAd, n);
    prefs.flush();
}

// The advert is taken by value: the copy lives in the coroutine while it waits, whereas
// mycurrentAdInfo may change in that time.
engine::Task CustomeAdDownloader::DownloadImage(int number, CustomAdInfo advert) {
    engine::HttpResult reply = co_await engine::httpGet(
        advert.adSsLink, {.timeoutSeconds = kPictureTimeoutSeconds, .kind = engine::HttpBodyKind::Picture});
    // If advert 1 was asked for and preparing_ is now 2, this late reply must not replace the
    // picture of advert 2.
    if (preparing_ != number) co_return;  // another advert is due by now
    if (reply.failed()) {
        engine::log::error("Failed to download with error:- {}", reply.error);
        LoadSavedImage(number);
        co_return;
    }
    // A picture that does not decode counts as not downloaded: the saved one stays and is shown.
    engine::SpritePtr picture = CustomAdDataHandler::TextureToSprite(reply.body);
    if (!picture) {
        engine::log::error("The picture of house advert {} cannot be used; the saved one is shown instead",
                           number);
        LoadSavedImage(number);
        co_return;
    }
    customImage = std::move(picture);
    // The version is stored once the file is written. After a failed write the old version stays,
    // so the picture is downloaded again next time, though this run still shows it from memory.
    if (CustomAdDataHandler::SaveImage(CustomAdDataHandler::picturePath(number), reply.body)) {
        engine::prefs().setFloat(versionKey(number), advert.adVersion);
        engine::prefs().flush();
    }
    engine::log::error("Done collecting ad img");
}

void CustomeAdDownloader::LoadSavedImage(int number) {
    // Null when no usable picture is saved, which leaves IsCustomAdReady false.
    customImage = CustomAdDataHandler::LoadImage(CustomAdDataHandler::picturePath(number));
    engine::log::error("Done Loaded img form saved source");
}

// ---- Showing --------------------------------------------------------------------------------------

bool CustomeAdDownloader::IsCustomAdReady() {
    CustomeAdDownloader* self = instance.get();
    if (!self || !self->customImage) return false;
    auto* popup = self->object().getComponent<CustomAdPopup>();
    if (!popup) return false;
    // This check has an effect: it fills the pop-up. Call it before ShowCustomAd, which opens the
    // pop-up with whatever it holds.
    popup->SetAdPopup(self->mycurrentAdInfo, self->customImage);
    return true;
}

void CustomeAdDownloader::ShowCustomAd() {
    CustomeAdDownloader* self = instance.get();
    auto* popup = self ? self->object().getComponent<CustomAdPopup>() : nullptr;
    if (popup && popup->custAdPopup) popup->custAdPopup->setActive(true);
    engine::PreferenceStore& prefs = engine::prefs();
    // The number moves on even when there is no pop-up to open.
    const int current = prefs.getInt(SharedPreferences::CurrentCustomAd, 1);
    // Adding 1 to the largest int would overflow, so that value goes to 0. The end of the list is
    // not checked here: with 3 adverts, 2 becomes 3, and StartRequest turns it into 0.
    prefs.setInt(SharedPreferences::CurrentCustomAd,
                 current == std::numeric_limits<int>::max() ? 0 : current + 1);
    prefs.flush();
}
