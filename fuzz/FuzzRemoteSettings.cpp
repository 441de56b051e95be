// The remote-settings flow on any replies, through a web client that answers in place of the
// network: the settings list, the info document, the nine game-data documents and the country
// lookup come from the fuzzer (with their statuses). Whatever they say, the flow ends without a
// crash or a hang, a saved country is two capital letters, and stored texts stay within their cap.
#include "core/CoreState.h"
#include "core/SharedPreferences.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/data/HttpClient.h"
#include "engine/data/Settings.h"
#include "remote/IPData.h"
#include "remote/PlistDataBinary.h"
#include "remote/PlistSBRControler.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

namespace {

constexpr const char* kList = "http://remote.test/2020SBRn.plist";
constexpr const char* kInfo = "http://remote.test/info.plist";
constexpr const char* kLookup = "http://remote.test/json/?fields=status,message,countryCode";

std::string entry(const std::string& key, const std::string& value) {
    return "<key>" + key + "</key><string>" + value + "</string>\n";
}

std::string goodList() {
    std::string body = "<plist><dict>\n" + entry("142", kInfo);
    for (int slot = 0; slot < 9; ++slot)
        body += entry(std::to_string(73 + slot), "http://remote.test/data/" + std::to_string(slot));
    return body + "</dict></plist>";
}

std::string goodInfo() {
    return "<plist><dict>\n<key>Show_Popup_Ads</key><integer>1</integer>\n" + entry("CanRate_", "YES") +
           entry("IpLookupAddress", kLookup) + entry("BlockedCountries", "IN+PK") + entry("R0", "V1.0") +
           "</dict></plist>";
}

engine::HttpResult fuzzedReply(FuzzedDataProvider& in) {
    engine::HttpResult reply;
    switch (in.ConsumeIntegralInRange<int>(0, 7)) {
        case 0:
            reply.networkError = true;
            reply.error = "connection refused";
            return reply;
        case 1:
            reply.status = 404;
            break;
        case 2:
            reply.status = 500;
            break;
        default:
            reply.status = 200;
    }
    reply.body = in.ConsumeRandomLengthString(2048);
    return reply;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (engine::log::setQuiet(true), true);
    (void)quiet;
    FuzzedDataProvider in(data, size);
    // How deep the fuzzed replies start: at the list, at the info document, or after both.
    const int depth = in.ConsumeIntegralInRange<int>(0, 2);
    std::map<std::string, engine::HttpResult> replies;
    engine::HttpResult good;
    good.status = 200;
    if (depth >= 1) {
        good.body = goodList();
        replies[kList] = good;
    }
    if (depth >= 2) {
        good.body = goodInfo();
        replies[kInfo] = good;
    }
    auto responder = [&](std::string_view url, const engine::HttpMessage&) {
        auto it = replies.find(std::string(url));
        if (it == replies.end()) it = replies.emplace(std::string(url), fuzzedReply(in)).first;
        return it->second;
    };

    CoreState::reset();
    engine::Settings::clear();
    engine::Settings::setOverride("settingsListUrl", kList);
    engine::Settings::setOverride("countryLookupUrl", kLookup);
    {
        engine::Engine engine;
        engine.addModule(std::make_unique<engine::HttpClient>(responder));
        engine::SceneObject* start = engine.world().createObject("StartScreen");
        start->addComponent<PlistSBRControler>();
        start->addComponent<PlistDataBinary>();
        engine.runFrames(40);

        engine::PreferenceStore& prefs = engine.preferences();
        if (prefs.hasKey(SharedPreferences::MyCountryCodeis) &&
            !IPData::isCountryCode(prefs.getString(SharedPreferences::MyCountryCodeis)))
            __builtin_trap();
        if (prefs.getString(SharedPreferences::canRate).size() > PlistSBRControler::kMaxRemoteText)
            __builtin_trap();
    }
    CoreState::reset();
    engine::Settings::clear();
    return 0;
}
