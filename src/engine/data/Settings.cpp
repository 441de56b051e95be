/*
 * Keeps text settings in two maps shared by the whole process, one filled from JSON and one by
 * overrides. A file load parses into a fresh map and replaces the earlier file values only once
 * every entry has been read. Lookups try the overrides first, so they win whether they were set
 * before or after a load.
 */
#include "engine/data/Settings.h"

#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "engine/data/internal/JsonUtil.h"

#include <map>

namespace engine {

namespace {

struct Values {
    std::map<std::string, std::string, std::less<>> file;
    std::map<std::string, std::string, std::less<>> overrides;
};

Values& values() {
    static Values v;
    return v;
}

}  // namespace

bool Settings::load(const std::string& file) {
    std::string text;
    if (!Assets::readText(file, text)) {
        log::error("The settings file {} cannot be read", file);
        return false;
    }
    return loadText(text, file);
}

bool Settings::loadText(std::string_view text, const std::string& displayName) {
    // Filled apart from the live map, so an error halfway through leaves the earlier values
    // untouched.
    std::map<std::string, std::string, std::less<>> read;
    try {
        json::Document doc = json::parse(text, displayName);
        json::Value root = doc.root();
        root.expectObject();
        for (const auto& [key, value] : root.members()) {
            // The empty test must come first, since front() needs at least one character. A
            // skipped entry's value is never read as text.
            if (!key.empty() && key.front() == '_') continue;
            read[key] = value.asString();
        }
    } catch (const json::Error& e) {
        log::error("The settings cannot be used: {}", e.what());
        return false;
    }
    values().file = std::move(read);
    return true;
}

std::string Settings::get(std::string_view key, std::string_view fallback) {
    const Values& v = values();
    // Presence decides, not content: an override set to an empty text still hides the file's
    // value.
    if (auto it = v.overrides.find(key); it != v.overrides.end()) return it->second;
    if (auto it = v.file.find(key); it != v.file.end()) return it->second;
    return std::string(fallback);
}

void Settings::setOverride(std::string_view key, std::string_view value) {
    values().overrides[std::string(key)] = std::string(value);
}

void Settings::clear() {
    values().file.clear();
    values().overrides.clear();
}

}  // namespace engine
