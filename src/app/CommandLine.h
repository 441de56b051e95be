#pragma once
// The command line of `limbfall`.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct AppOptions {
    bool headless = false;
    std::optional<std::string> dataDir;  // the preference store and saved data
    std::optional<std::string> assetDir;
    std::optional<std::uint32_t> seed;
    std::optional<std::string> scene;  // start here instead of build index 0
    std::optional<double> seconds;     // stop after this much real time (virtual in --headless)
    std::optional<long> frames;        // stop after this many frames
    int fps = 60;
    std::optional<std::string> settingsUrl;  // replaces the remote settings list address
    std::optional<std::string> lookupUrl;    // replaces the country lookup address
    std::optional<std::string> scoresUrl;    // the score server of the online leaderboards
    std::optional<std::string> houseAdsUrl;  // the house adverts' address list
    std::optional<std::string> ads;          // how the simulated advert networks behave (NET.KEY=VALUE,...)
    std::optional<std::string> script;       // a file of scripted steps to run instead of playing
    bool fullscreen = false;                 // start in desktop fullscreen
    bool windowed = false;                   // start in a window (neither: as the last run closed)
    bool bot = false;                        // a player bot steers the first player's fighter
    bool bot2 = false;                       // a player bot steers the second player's fighter
    bool botIdle = false;                    // the first player's bot taps what waits, never steers
    bool oneMatch = false;                   // stop once the bot has reported its first match
    std::optional<std::string> clock;        // the local date and time the game starts at
};

/// Parses the arguments. Returns the exit status to end with at once (0 for --help/--version,
/// 2 for a bad command line, after printing why), or nothing to go on and run.
std::optional<int> parseCommandLine(int argc, char** argv, AppOptions& options);
