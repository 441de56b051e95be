/*
 * Resolves the address anew on each call, so a stored one takes effect at the next open().
 * Preferences are asked only while an engine exists; without one, address() goes straight to the
 * setting.
 */
#include "core/StorePage.h"

#include "core/SharedPreferences.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/data/Settings.h"
#include "engine/platform/Device.h"

std::string StorePage::address() {
    std::string link =
        engine::Engine::exists() ? engine::prefs().getString(SharedPreferences::packageURL, "") : "";
    if (link.empty()) link = engine::Settings::get("storePageUrl");
    return link;
}

bool StorePage::open() {
    const std::string link = address();
    if (link.empty()) {
        engine::log::warning("the store page cannot be opened: no address is set (storePageUrl)");
        return false;
    }
    return engine::Device::openLink(link);
}
