/*
 * Turns the program's arguments into AppOptions with CLI11. Validators look at the raw text of an
 * argument first, returning "" to accept it or a message to refuse it; CLI11 then converts the
 * text and writes it into the bound field. Options that are not given leave their field at its
 * default, so an empty optional means "not asked for". Values that need the game's data or a
 * file's contents, such as the scene's name and the script's steps, are checked later by
 * Application::run.
 */
#include "app/CommandLine.h"

#include "engine/data/WebAddress.h"
#include "engine/platform/Device.h"
#include "services/ads/AdSimulation.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <limits>

namespace {

// A value as it appears in a message: long ones are cut, so a message stays one readable line.
std::string shown(const std::string& value) {
    // Counted in bytes: a value of 80 is shown whole, one of 81 loses its last byte and gains
    // "...".
    constexpr std::size_t kShown = 80;
    return value.size() <= kShown ? "\"" + value + "\"" : "\"" + value.substr(0, kShown) + "...\"";
}

// Every value is checked as text before CLI11 converts it, so nothing out of range is wrapped or
// rounded into something that looks fine.
CLI::Validator wholeNumber(long long min, long long max) {
    // The limits are captured by value because the validator outlives this call.
    return CLI::Validator(
        [min, max](std::string& text) -> std::string {
            long long value = 0;
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
            // from_chars stops at the first character it cannot use, so comparing `end` with the
            // text's end refuses "12x" and "1.5". Numbers too large for long long set `ec`. With
            // the seed's limits, 4294967296 converts well but is above the maximum of 4294967295,
            // so it is refused and not wrapped to 0.
            if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < min ||
                value > max)
                return "expected a whole number from " + std::to_string(min) + " to " + std::to_string(max) +
                       ", not " + shown(text);
            return "";
        },
        "N");
}

const CLI::Validator positiveSeconds(
    [](std::string& text) -> std::string {
        double value = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        // from_chars also reads "inf" and "nan" as numbers, hence the isfinite test. "1e400" is
        // caught by `ec`, and "0" by the last condition.
        if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value) ||
            value <= 0)
            return "expected a number of seconds above 0, not " + shown(text);
        return "";
    },
    "S");

// The data folder may not exist yet (it is made), but nothing that is not a folder may stand in its
// place or above it, or the game would run without a store.
const CLI::Validator dataFolder(
    [](std::string& text) -> std::string {
        namespace fs = std::filesystem;
        if (text.empty()) return "needs a folder";
        std::error_code ec;
        fs::path folder = fs::absolute(text, ec);
        // Climbs from the wanted folder to the nearest path that exists, and that one decides. For
        // "/tmp/a/b" where "/tmp/a" is a plain file, the first step finds nothing, the second
        // finds the file and refuses it by name.
        for (fs::path p = folder; !p.empty(); p = p.parent_path()) {
            auto status = fs::status(p, ec);
            if (fs::exists(status)) {
                if (!fs::is_directory(status)) return shown(p.string()) + " is not a folder";
                return "";
            }
            // The root is its own parent, so without this the loop would never end if not even the
            // root were reported as existing.
            if (p == p.parent_path()) break;
        }
        return "";
    },
    "DIR");

// The web client fetches nothing else, so other addresses are refused here already.
const CLI::Validator webAddress(
    [](std::string& url) -> std::string {
        std::string problem = engine::web::addressProblem(url);
        return problem.empty() ? "" : problem + ": " + shown(url);
    },
    "URL");

}  // namespace

// The options are bound by reference, so `options` is filled while parsing and may be partly
// written when an exit status comes back. Use it only when the result is empty.
std::optional<int> parseCommandLine(int argc, char** argv, AppOptions& options) {
    CLI::App app{"Limbfall: a physics-driven ragdoll fighting game", "limbfall"};
    app.set_version_flag("--version", std::string("limbfall ") + LIMBFALL_VERSION);

    app.add_flag("--headless", options.headless, "Run without a window (tests, bots, benchmarks)");
    app.add_option("--data-dir", options.dataDir, "Folder for the preference store and saved data")
        ->check(dataFolder);
    app.add_option("--assets", options.assetDir, "Folder of the game's data (scenes, templates, sounds)")
        ->check(CLI::ExistingDirectory);
    // The upper limit is that of the field's type, std::uint32_t.
    app.add_option("--seed", options.seed, "Seed of the random numbers")
        ->check(wholeNumber(0, std::numeric_limits<std::uint32_t>::max()));
    app.add_option("--scene", options.scene, "Start at this scene instead of the first of the build list");
    app.add_option("--seconds", options.seconds, "Stop after this many seconds of real time")
        ->check(positiveSeconds);
    // At least 1, because the main loop runs a frame before it compares the count with the limit.
    app.add_option("--frames", options.frames, "Stop after this many frames")
        ->check(wholeNumber(1, std::numeric_limits<long>::max()));
    // Zero must stay out: a headless run takes 1.0 / fps as its frame time. The limit of 1000
    // makes that 0.001 seconds at the shortest.
    app.add_option("--fps", options.fps, "Frames per second (the fixed frame rate of --headless)")
        ->check(wholeNumber(1, 1000));

    app.add_option("--settings-url", options.settingsUrl,
                   "Address of the remote settings list (none by default: no request is made)")
        ->check(webAddress);
    app.add_option("--lookup-url", options.lookupUrl,
                   "Address of the country lookup (none by default: no request is made)")
        ->check(webAddress);
    app.add_option("--scores-url", options.scoresUrl,
                   "Address of the leaderboards' score server (none: the boards stay on this computer)")
        ->check(webAddress);
    app.add_option("--house-ads-url", options.houseAdsUrl,
                   "Address of the house adverts' address list, AdsSBR.plist (local servers, tests)")
        ->check(webAddress);
    app.add_option(
           "--ads", options.ads,
           "How the simulated advert networks behave: NET.KEY=VALUE,... (NET: AM UA CB AL; KEY: fill, "
           "delay, showfail, duration, closeafter, outcome), or offline")
        ->check(CLI::Validator(
            [](std::string& spec) -> std::string {
                // A throwaway simulation tries the text, only to find mistakes early. The text
                // itself is kept, and Application::makeAdServices applies it again on top of the
                // settings.
                AdSimulation simulation;
                std::string why;
                return simulation.apply(spec, why) ? "" : why;
            },
            "SPEC"));

    app.add_option("--script", options.script, "Run the scripted steps of this file, then stop (see docs)")
        ->check(CLI::ExistingFile);
    // Without either, a window run opens the way the last one closed.
    auto* fullscreen = app.add_flag("--fullscreen", options.fullscreen, "Start in desktop fullscreen");
    app.add_flag("--windowed", options.windowed, "Start in a window")->excludes(fullscreen);

    app.add_flag("--bot", options.bot, "A player bot steers the first player's fighter");
    app.add_option("--clock", options.clock,
                   "Start the game's clock at this local date and time, \"YYYY-MM-DD HH:MM:SS\" (tests)")
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                // Only tests that the text can be read; Application::run parses it again when it
                // starts the clock.
                if (engine::Device::parseLocalDateTime(text)) return "";
                return "not a date and time \"YYYY-MM-DD HH:MM:SS\" from 1970 on: " + text;
            },
            "DATETIME"));
    app.add_flag("--bot2", options.bot2,
                 "A player bot steers the second player's fighter (two-player scenes)");
    auto* botIdle = app.add_flag("--bot-idle", options.botIdle,
                                 "The first player's bot taps what the match waits for but never steers "
                                 "(balance runs: what doing nothing achieves)");
    app.add_flag("--one-match", options.oneMatch,
                 "With --bot or --bot-idle: stop once the first match is decided and its result is logged");
    // Looked up by name, so --bot must have been added before this line. The exclusion works both
    // ways: giving the two together is a parse error.
    botIdle->excludes("--bot");

    // Help and version requests arrive as exceptions derived from ParseError, so they must be
    // caught before it; otherwise --help would be reported as a mistake with status 2. For these
    // two, app.exit prints the text and returns 0.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::cerr << "limbfall: " << e.what() << "\n"
                  << "Try 'limbfall --help'.\n";
        return 2;
    }
    // An empty name would still count as a chosen scene, so Application::run would not fall back
    // to the first of the build list.
    if (options.scene && options.scene->empty()) {
        std::cerr << "limbfall: --scene needs a scene name\n";
        return 2;
    }
    return std::nullopt;
}
