#pragma once
// Which button of a gamepad is which. SDL knows most pads from its built-in mapping database; for
// unusual ones a player adds lines in the same format (the community's gamecontrollerdb.txt):
//   - "gamecontrollerdb.txt" in the data folder, and
//   - the SDL_GAMECONTROLLERCONFIG variable (one mapping per line), which wins over the file.
// A line for another platform is skipped; a line that cannot be read is skipped and counted.
//
//   engine::GamepadMappings::loadUserMappings();   // once the input module opened the pads' subsystem

#include <string_view>

namespace engine {

class GamepadMappings {
public:
    static constexpr const char* kFileName = "gamecontrollerdb.txt";
    static constexpr std::size_t kMaxFileBytes = 4u << 20;

    struct Added {
        int mappings = 0;  // lines taken (new or replacing a built-in one)
        int refused = 0;   // lines of mapping form that the platform layer refused
    };

    /// Adds the mappings of `text` (lines in SDL's format; blank and '#' lines are skipped). Needs
    /// the game controller subsystem (the input module with platform pads starts it).
    static Added addFromText(std::string_view text);
    /// Adds the data folder's file, then SDL_GAMECONTROLLERCONFIG, and logs what each gave.
    /// Returns the total taken.
    static int loadUserMappings();
};

}  // namespace engine
