/*
 * Runs the remote settings as a chain of delayed tasks: the settings list leads to the info
 * document, and that to one download per game-data slot. Settings that are taken over, the
 * document's or the fallback ones, go through SetPrefValues, which stores them, splits the blocked
 * codes and starts the country lookup. Two further tasks start at creation and poll shared fields:
 * one waits for downloadCompleted before it hands dfData over, the other for ipDat and
 * blockedCountries before it sets blockAds. A task must therefore write its data before it raises
 * the flag another one waits for.
 */
#include "remote/PlistSBRControler.h"

#include "core/CoreState.h"
#include "core/NumberText.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/HttpClient.h"
#include "engine/data/Settings.h"
#include "engine/platform/Device.h"
#include "remote/PlistDataBinary.h"

#include <algorithm>

namespace {

const engine::ComponentType<PlistSBRControler> registration("PlistSBRControler");

// Where the built-in addresses are kept (assets/settings.json, --settings-url, --lookup-url).
constexpr std::string_view kSettingsListSetting = "settingsListUrl";
constexpr std::string_view kLookupSetting = "countryLookupUrl";

constexpr int kListTimeoutSeconds = 5;
constexpr int kSlotTimeoutSeconds = 10;

std::string builtInLookupAddress() { return engine::Settings::get(kLookupSetting); }

std::string textOr(const PlistSBRControler::StringMap& d, const std::string& key, std::string_view missing) {
    auto it = d.find(key);
    return it == d.end() ? std::string(missing) : it->second;
}

// A text of the info document as it is kept: at most kMaxRemoteText bytes (cut at a character's
// start), so a document cannot fill the store or the log with one value.
std::string capped(std::string text, std::string_view key) {
    if (text.size() <= PlistSBRControler::kMaxRemoteText) return text;
    std::size_t cut = PlistSBRControler::kMaxRemoteText;
    // text[cut] is the first byte to be dropped; while it is a continuation byte, the cut would
    // split a character. With a two-byte character at bytes 255 and 256, cut goes from 256 to 255,
    // where the lead byte stops the loop, and 255 bytes are kept.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;  // not inside a UTF-8 sequence
    engine::log::warning("The info document's \"{}\" is {} bytes long; the first {} are kept", key,
                         text.size(), cut);
    text.resize(cut);
    return text;
}

// An integer setting, or the value for a missing key; false when the text is not a number.
bool intOr(const PlistSBRControler::StringMap& d, const std::string& key, int missing, int& out) {
    auto it = d.find(key);
    // A missing key is no error; a text that is there but does not parse makes the caller give up
    // the whole document.
    if (it == d.end()) {
        out = missing;
        return true;
    }
    if (parseInt32Text(it->second, out)) return true;
    engine::log::error("The info document cannot be used: \"{}\" is not a number: \"{}\"", key,
                       it->second.substr(0, 80));
    return false;
}

}  // namespace

engine::InstanceSlot<PlistSBRControler> PlistSBRControler::instance;
bool PlistSBRControler::blockAds = false;
std::array<std::string, PlistSBRControler::kSlots> PlistSBRControler::plistVersion;

namespace {
// Their rows in the table of process-wide state (core/CoreState.h).
CoreState::StartValue resetInstance{"PlistSBRControler::instance", PlistSBRControler::instance};
CoreState::StartValue resetBlockAds{"PlistSBRControler::blockAds", PlistSBRControler::blockAds};
CoreState::StartValue resetPlistVersion{"PlistSBRControler::plistVersion", PlistSBRControler::plistVersion};
}  // namespace

void PlistSBRControler::resetStatics() { CoreState::resetOwner("PlistSBRControler"); }

// ---- Creation -------------------------------------------------------------------------------------

void PlistSBRControler::onCreate() {
    // A second copy removes its whole object and leaves before it touches any other field or
    // starts a task, so the settings are fetched by the first copy alone.
    if (!instance.claimFirst(this)) {
        object().world().destroy(&object());
        return;
    }
    object().root().setKeepAcrossLoads(true);

    SBR = "142";
    serverUrl1 = engine::Settings::get(kSettingsListSetting);
    // Slot 0 gets 73, slot 1 gets 74 and so on; DownloadGameDataPlists turns the number into text
    // to find the slot's address in sbrDictionary.
    for (std::size_t i = 0; i < kSlots; ++i)
        plistSbrNumbers[i] = 73 + static_cast<int>(i);
    downloadCompleted.fill(false);
    dfData.clear();
    dfData.reserve(kSlots);
    engine::Device::keepScreenAwake(true);

    startAction(GetSbrUrlData(serverUrl1));
    startAction(CheckForAllDownload());
    startAction(CheckAdsBlockCountries());
}

void PlistSBRControler::onDestroy() { instance.release(this); }

// ---- The settings chain ---------------------------------------------------------------------------

engine::Task PlistSBRControler::GetSbrUrlData(std::string url) {
    // Nothing leaves the machine unless someone set an address: without one this run is offline.
    if (url.empty()) {
        co_await engine::waitNextFrame();  // as a refused request would finish
        engine::log::info("No remote settings address is set; the fallback settings are used");
        SetDefaultValues();
        co_return;
    }
    engine::HttpResult reply = co_await engine::httpGet(url, {.timeoutSeconds = kListTimeoutSeconds});
    if (reply.failed()) {
        engine::log::error("{}", reply.error);
        engine::log::info("failed to Getting sbr url");
        SetDefaultValues();
        co_return;
    }
    std::string error;
    auto list = PlistDataBinary::ManipulateXMLString(reply.body, &error);
    if (list && list->empty()) error = "it holds no settings";  // an error page or other text
    if (!list || list->empty()) {
        // Taken as a list that could not be fetched: the settings of an earlier run would
        // otherwise stay switched on with nothing to confirm them.
        engine::log::error("The settings list cannot be read: {}", error);
        SetDefaultValues();
        co_return;
    }
    sbrDictionary = std::move(*list);
    startAction(GetInfoPlistData());
}

engine::Task PlistSBRControler::GetInfoPlistData() {
    auto address = sbrDictionary.find(SBR);
    if (address == sbrDictionary.end()) co_return;  // no info document: the settings stay as they were
    engine::HttpResult reply =
        co_await engine::httpGet(address->second, {.timeoutSeconds = kListTimeoutSeconds});
    if (reply.failed()) {
        engine::log::info("--->> download Fail. <<---");
        SetDefaultValues();
        co_return;
    }
    engine::log::error("Final PLIST IS: \t{}", reply.body);
    std::string error;
    auto info = PlistDataBinary::ManipulateXMLString(reply.body, &error);
    if (!info) {
        engine::log::error("The info document cannot be read: {}", error);
        SetDefaultValues();  // as for a document that could not be fetched
        co_return;
    }
    infoDictionary = std::move(*info);
    if (!SetInfoData(infoDictionary)) {
        SetDefaultValues();  // a number that does not parse: the document's switches cannot be trusted
        co_return;
    }

    // SetPlistVersions returns "true" every time, so the wait is over at the first check. What
    // counts is its side effect: plistVersion has to be filled before the slot tasks compare
    // against it.
    co_await engine::waitUntil([this] { return SetPlistVersions(infoDictionary) == "true"; });
    for (std::size_t i = 0; i < kSlots; ++i) {
        dfData.emplace_back();
        startAction(DownloadGameDataPlists(static_cast<int>(i)));
    }
}

// Every way out for a valid slot raises its flag, a failed download included, because
// CheckForAllDownload waits for each slot in turn. Unless a download succeeds, the slot's text
// stays empty.
engine::Task PlistSBRControler::DownloadGameDataPlists(int index) {
    const auto slot = static_cast<std::size_t>(index);
    // A negative index turns into a huge number in the cast, so this one test refuses both ends of
    // the range.
    if (slot >= kSlots) co_return;
    std::string stored = engine::prefs().getString(SharedPreferences::PlistVersion[slot], "v0.0");
    // Versions are compared as exact text, not by order, so a lower remote version is fetched too.
    // With no "R" entry and nothing stored, "v0.0" here meets "V0.0" from SetPlistVersions; the
    // two differ in case, so the slot counts as changed.
    if (stored == plistVersion[slot]) {
        engine::log::info("File not download because versionis old.");
        downloadCompleted[slot] = true;
        co_return;
    }
    auto address = sbrDictionary.find(std::to_string(plistSbrNumbers[slot]));
    if (address == sbrDictionary.end()) {
        downloadCompleted[slot] = true;
        co_return;
    }
    engine::HttpResult reply =
        co_await engine::httpGet(address->second, {.timeoutSeconds = kSlotTimeoutSeconds});
    if (reply.failed()) {
        engine::log::info("--->> download Fail. <<---");
    } else {
        if (dfData.size() <= slot) dfData.resize(slot + 1);
        dfData[slot] = reply.body;
        engine::log::error("{}- Final PLIST IS: \t{}", index, reply.body);
    }
    // Comes after the text is in place: once the last flag is up, the hand-over may read dfData.
    downloadCompleted[slot] = true;
}

engine::Task PlistSBRControler::CheckForAllDownload() {
    // Flags are not lowered again after creation, so waiting slot by slot amounts to waiting for
    // all of them, whatever order they finish in.
    for (std::size_t slot = 0; slot < kSlots; ++slot)
        co_await engine::waitUntil([this, slot] { return downloadCompleted[slot]; });
    PlistDataBinary::SetDataDictionary(dfData);
}

// ---- Taking over the settings ---------------------------------------------------------------------

bool PlistSBRControler::SetInfoData(const StringMap& dictionary) {
    // Every number is read before any field changes, so a bad document changes nothing.
    int popup = 0, pause = 0, loss = 0, win = 0, counter = 0;
    // A missing switch counts as on (1), while SetDefaultValues turns all four off when the
    // document as a whole fails.
    if (!intOr(dictionary, "Show_Popup_Ads", 1, popup) || !intOr(dictionary, "Show_Pause_Ads", 1, pause) ||
        !intOr(dictionary, "Show_GameOver_Ads", 1, loss) || !intOr(dictionary, "Show_GameWin_Ads", 1, win))
        return false;
    std::string canRate = capped(textOr(dictionary, "CanRate_", "YES"), "CanRate_");
    std::string policy = capped(textOr(dictionary, "Policypop", "YES"), "Policypop");
    if (!intOr(dictionary, "rateCounter", 9, counter)) return false;

    popupAds = popup;
    pauseAds = pause;
    gamelossAds = loss;
    gameWinAds = win;
    CanRate = std::move(canRate);
    policyPopup = std::move(policy);
    rateCounter = counter;
    ipLoockUpAddress = textOr(dictionary, "IpLookupAddress", builtInLookupAddress());
    contriesCodes = textOr(dictionary, "BlockedCountries", "IN+PK");
    SetPrefValues();
    return true;
}

void PlistSBRControler::SetDefaultValues() {
    // One empty text per slot and every flag raised: CheckForAllDownload then goes through and
    // hands over texts with no content.
    for (std::size_t i = 0; i < kSlots; ++i) {
        dfData.emplace_back();
        downloadCompleted[i] = true;
    }
    popupAds = pauseAds = gamelossAds = gameWinAds = 0;
    CanRate = "NO";
    policyPopup = "NO";
    ipLoockUpAddress = builtInLookupAddress();
    contriesCodes = "IN+PK";
    rateCounter = 5;
    SetPrefValues();
}

void PlistSBRControler::SetPrefValues() {
    engine::PreferenceStore& prefs = engine::prefs();
    prefs.setInt(SharedPreferences::StartupAds, popupAds);
    prefs.setInt(SharedPreferences::PauseAds, pauseAds);
    prefs.setInt(SharedPreferences::GameLoseAds, gamelossAds);
    prefs.setInt(SharedPreferences::GameWinAds, gameWinAds);
    prefs.setInt(SharedPreferences::rateCounter, rateCounter);
    prefs.setString(SharedPreferences::canRate, CanRate);
    prefs.flush();

    // Empty pieces are kept: "" gives one empty code, which blocks nobody.
    blockedCountries.clear();
    std::size_t start = 0;
    // Traced for "IN+PK": the plus is at 2, so "IN" is added and start becomes 3; no further plus
    // is found, the oversized count makes substr run to the end, "PK" is added and the loop ends.
    // At least one piece is always added, which is what CheckAdsBlockCountries waits for.
    while (true) {
        std::size_t plus = contriesCodes.find('+', start);
        blockedCountries.push_back(contriesCodes.substr(start, plus - start));
        if (plus == std::string::npos) break;
        start = plus + 1;
    }
    for (const std::string& code : blockedCountries)
        engine::log::error("Blocked Countries for ads are: {}", code);

    startAction(GetCountryCode());
}

std::string PlistSBRControler::SetPlistVersions(const StringMap& dictionary) {
    for (std::size_t i = 0; i < kSlots; ++i) {
        auto it = dictionary.find("R" + std::to_string(i));
        // The document's keys are "R0", "R1" and so on. Without one, the stored version is used,
        // so a slot that has a stored version compares as unchanged and is not fetched again.
        plistVersion[i] = it != dictionary.end()
                              ? it->second
                              : engine::prefs().getString(SharedPreferences::PlistVersion[i], "V0.0");
    }
    return "true";
}

// ---- The country gate -----------------------------------------------------------------------------

engine::Task PlistSBRControler::GetCountryCode() {
    std::string saved = engine::prefs().getString(SharedPreferences::MyCountryCodeis, "");
    // A code saved by an earlier run settles the matter without a request, so a player who moves
    // keeps the old country as long as the code is stored.
    if (!saved.empty()) {
        ipDat.countryCode = saved;
        ipDat.status = "success";
        engine::log::error("Setting the saved country to ipdat.");
        co_return;
    }
    engine::HttpResult reply;
    if (ipLoockUpAddress.empty()) {
        co_await engine::waitNextFrame();
        reply.networkError = true;
        reply.error = "no country lookup address is set";
    } else {
        reply = co_await engine::httpGet(ipLoockUpAddress, {.kind = engine::HttpBodyKind::Lookup});
    }
    if (!reply.failed() && !reply.body.empty()) {
        // Read into a local first, so a reply that fails half-way cannot leave ipDat partly
        // filled.
        IPData read;
        std::string error;
        if (IPData::FromJson(reply.body, read, error)) {
            ipDat = std::move(read);
            // The saved code is trusted on every later start: only a lookup that worked and named a
            // country may leave one.
            if (ipDat.status == "success" && IPData::isCountryCode(ipDat.countryCode)) {
                engine::prefs().setString(SharedPreferences::MyCountryCodeis, ipDat.countryCode);
                engine::prefs().flush();
            }
            engine::log::error("ipdat is {}", reply.body);
            co_return;
        }
        reply.error = "the reply cannot be read: " + error;  // an unreadable reply is a failed lookup
    }
    // The fallback country lives only in ipDat and is not stored, so the next start asks again.
    // With the codes "IN+PK" it is on the blocked list, so a failed lookup then ends with blockAds
    // true.
    ipDat.countryCode = "PK";
    ipDat.status = "success";
    engine::log::error("It was encountered with an error: {}", reply.error);
}

engine::Task PlistSBRControler::CheckAdsBlockCountries() {
    // Both halves are needed: a country without the list would compare against nothing and give
    // false for good, since this task decides only once.
    co_await engine::waitUntil([this] { return ipDat.status == "success" && !blockedCountries.empty(); });
    blockAds = std::find(blockedCountries.begin(), blockedCountries.end(), ipDat.countryCode) !=
               blockedCountries.end();
    engine::log::error("Setting blocking to: {} for country: {}", blockAds ? "True" : "False",
                       ipDat.countryCode);
}
