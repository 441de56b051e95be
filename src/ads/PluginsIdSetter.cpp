/*
 * Reads the advert networks' identifiers from the settings, checks each against a table of forms
 * and hands them to the services that use them. The work is split over two steps: onCreate claims
 * the single instance, fills the fields and starts CB, and onStart passes those fields on to AL,
 * AmScript and the advert handler. An empty identifier is the sign for "missing or malformed",
 * which the start-up conditions for CB and AL test.
 */
#include "ads/PluginsIdSetter.h"

#include "ads/AdsHandler.h"
#include "ads/AmScript.h"
#include "core/CoreState.h"
#include "core/SharedPreferences.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/Settings.h"
#include "engine/platform/Device.h"
#include "services/ads/AdServices.h"

#include <functional>
#include <string>

engine::InstanceSlot<PluginsIdSetter> PluginsIdSetter::Instance;

namespace {
// Its row in the table of process-wide state (core/CoreState.h).
CoreState::StartValue resetInstance{"PluginsIdSetter::Instance", PluginsIdSetter::Instance};

const engine::ComponentType<PluginsIdSetter> registration("PluginsIdSetter");

// Each identifier's setting and the check of its form.
struct IdentifierForm {
    std::string_view setting;
    std::function<bool(std::string_view)> hasForm;
};
// AM's application and unit identifiers differ in their separator, '~' against '/', so a unit
// pasted into the application's setting fails the check. A setting without a row here can never be
// read through readIdentifier.
const IdentifierForm kForms[] = {
    {"uaAdID", UaService::hasGameIdForm},
    {"amAppID", [](std::string_view t) { return AmService::hasIdentifierForm(t, '~'); }},
    {"amInterstitialID", [](std::string_view t) { return AmService::hasIdentifierForm(t, '/'); }},
    {"amRewardedID", [](std::string_view t) { return AmService::hasIdentifierForm(t, '/'); }},
    {"alSDKKey", AlService::hasKeyForm},
    {"cBAppkey", CbService::hasAppIdForm},
    {"cBSigKey", CbService::hasSignatureForm},
    {"amTestDevice", AmService::hasTestDeviceForm},
};
}  // namespace

// Finds the setting's row by name and lets that row's check decide. A name that has no row gives
// "" without a log line, even if the setting holds a value.
std::string PluginsIdSetter::readIdentifier(std::string_view setting) {
    const std::string value = engine::Settings::get(setting);
    for (const IdentifierForm& form : kForms) {
        if (form.setting != setting) continue;
        if (value.empty()) {
            engine::log::error("The advert identifier \"{}\" is not set; its network stays off", setting);
            return "";
        }
        if (!form.hasForm(value)) {
            // The value itself is not logged: identifiers stay out of the log.
            engine::log::error(
                "The advert identifier \"{}\" is not of its network's form; its network stays off", setting);
            return "";
        }
        return value;
    }
    return "";
}

void PluginsIdSetter::onCreate() {
    // A later copy destroys its own object and returns before it reads settings, starts CB or
    // writes the preference store.
    if (!Instance.claimFirst(this)) {
        object().world().destroy(&object());
        return;
    }
    object().root().setKeepAcrossLoads(true);
    engine::Device::keepScreenAwake(true);

    uaAdID = kUaAdID = readIdentifier("uaAdID");
    amAppID = kamAppID = readIdentifier("amAppID");
    amInterstitialID = kAmInterstitialID = readIdentifier("amInterstitialID");
    amRewardedID = kamRewardedID = readIdentifier("amRewardedID");
    alSDKKey = kAlID = readIdentifier("alSDKKey");
    cBAppkey = kCBAppkey = readIdentifier("cBAppkey");
    cBSigKey = kCBSigKey = readIdentifier("cBSigKey");
    // Read directly, because the address has no row in kForms and readIdentifier would return ""
    // for it.
    packageURL = engine::Settings::get("storePageUrl");  // the store page of the rate buttons

    // CB needs both values, so one bad identifier is enough to skip its start. This has to come
    // after the reads above.
    if (AdServices* services = AdServices::current(); services && !kCBAppkey.empty() && !kCBSigKey.empty())
        services->cb().start(kCBAppkey, kCBSigKey);
    engine::prefs().setString(SharedPreferences::packageURL, packageURL);
    engine::prefs().flush();
}

void PluginsIdSetter::onStart() {
    if (AdServices* services = AdServices::current(); services && !alSDKKey.empty()) {
        services->al().setSdkKey(alSDKKey);
        services->al().initializeSdk();
    }
    if (AmScript* am = AmScript::instance.get()) {
        AmScript::amAppId = amAppID;
        AmScript::amInterstitialUnitId = amInterstitialID;
        AmScript::amRewardedUnitId = amRewardedID;
        // readIdentifier logs an error for an empty setting, so an unset test device is settled
        // here first and stays quiet.
        AmScript::testDeviceId =
            engine::Settings::get("amTestDevice").empty() ? "" : readIdentifier("amTestDevice");
        am->SetTesting(false);
    }
    if (AdsHandler* handler = AdsHandler::Instance.get()) {
        // The identifiers go in before InitCaching, which prepares the networks.
        handler->identifiers = {uaAdID, kUaAdID, kCBAppkey, kCBSigKey};
        handler->InitCaching();
    }
}

void PluginsIdSetter::onDestroy() { Instance.release(this); }
