/*
 * Hands extra controller mappings to SDL, first from a file in the data folder and then from an
 * environment variable, so the later source wins for the same pad. Both texts go through one
 * line-by-line routine that drops other platforms' lines and counts what SDL took or refused. The
 * game controller subsystem must already be running, otherwise loading does nothing.
 */
#include "engine/input/GamepadMappings.h"

#include "engine/core/Log.h"
#include "engine/data/DataFolder.h"

#include <SDL.h>

#include <cstdlib>
#include <string>

namespace engine {

namespace {

// Also drops a trailing '\r', so files with Windows line endings work.
std::string_view trimmed(std::string_view line) {
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
        line.remove_prefix(1);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
        line.remove_suffix(1);
    return line;
}

// The platform a mapping line is for ("platform:Linux,"), or "" when it names none.
std::string_view platformOf(std::string_view line) {
    const std::size_t at = line.find("platform:");
    if (at == std::string_view::npos) return "";
    // Skips the nine characters of "platform:". Without a comma after it, the rest of the line is
    // the name.
    std::string_view rest = line.substr(at + 9);
    return rest.substr(0, rest.find(','));
}

}  // namespace

GamepadMappings::Added GamepadMappings::addFromText(std::string_view text) {
    Added added;
    const std::string_view here = SDL_GetPlatform();
    std::string line;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view raw = trimmed(text.substr(0, end));
        // Removes the newline as well. A last line without one empties the text, which ends the
        // loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (raw.empty() || raw.front() == '#') continue;
        const std::string_view platform = platformOf(raw);
        if (!platform.empty() && platform != here) continue;
        // SDL needs a terminated string, which a view into the text is not.
        line.assign(raw);
        // SDL returns 1 for a new mapping and 0 for a replaced one; only -1 is a refusal.
        if (SDL_GameControllerAddMapping(line.c_str()) >= 0)
            ++added.mappings;
        else
            ++added.refused;
    }
    return added;
}

int GamepadMappings::loadUserMappings() {
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return 0;  // no pads in this run
    int total = 0;
    std::string text;
    const std::string file = DataFolder::path() + "/" + kFileName;
    if (DataFolder::readFile(kFileName, text)) {
        if (text.size() > kMaxFileBytes) {
            log::warning("{} is larger than {} bytes and is not read", file, kMaxFileBytes);
        } else {
            Added added = addFromText(text);
            total += added.mappings;
            log::info("Gamepad mappings: {} from {}{}", added.mappings, file,
                      added.refused ? " (" + std::to_string(added.refused) + " lines could not be read)" : "");
        }
    }
    // SDL read the variable when it started, but the file may have replaced some of its mappings:
    // the variable is the more specific choice, so it is applied again last.
    if (const char* variable = std::getenv("SDL_GAMECONTROLLERCONFIG"); variable && *variable) {
        Added added = addFromText(variable);
        total += added.mappings;
        log::info("Gamepad mappings: {} from SDL_GAMECONTROLLERCONFIG{}", added.mappings,
                  added.refused ? " (" + std::to_string(added.refused) + " lines could not be read)" : "");
    }
    return total;
}

}  // namespace engine
