#pragma once
// The outside addresses and identifiers the game has built in, read from assets/settings.json
// (a flat JSON object of texts; keys starting with "_" are comments). The command line can replace
// any of them, so tests and a local server can stand in for the real services:
//
//   std::string url = engine::Settings::get("settingsListUrl");
//
// Nothing is read until the application (or a test) loads a file or sets a value, so a run that
// loads no settings makes no request to the outside world.

#include <string>
#include <string_view>

namespace engine {

class Settings {
public:
    /// Reads a settings file, replacing the values of an earlier file (overrides stay). False, with
    /// the reason logged, when the file is missing or not a flat object of texts.
    static bool load(const std::string& file);
    /// Reads settings from JSON text (`displayName` names it in errors).
    static bool loadText(std::string_view text, const std::string& displayName);
    /// The override for `key`, else the file's value, else `fallback`.
    static std::string get(std::string_view key, std::string_view fallback = "");
    /// Replaces a value for the rest of the run, whatever a file says (command line, tests).
    static void setOverride(std::string_view key, std::string_view value);
    /// Forgets every value and override.
    static void clear();
};

}  // namespace engine
