#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <iostream>

std::optional<int> parseCommandLine(int argc, char** argv, AppOptions& options) {
    CLI::App app{"Limbfall: a physics-driven ragdoll fighting game", "limbfall"};
    app.set_version_flag("--version", std::string("limbfall ") + LIMBFALL_VERSION);

    app.add_flag("--headless", options.headless, "Run without a window (tests, bots, benchmarks)");
    app.add_option("--data-dir", options.dataDir, "Folder for the preference store and saved data")
        ->check(CLI::NonexistentPath | CLI::ExistingDirectory);
    app.add_option("--assets", options.assetDir, "Folder of the game's data (scenes, templates, sounds)")
        ->check(CLI::ExistingDirectory);
    app.add_option("--seed", options.seed, "Seed of the random numbers");
    app.add_option("--scene", options.scene, "Start at this scene instead of the first of the build list");
    app.add_option("--seconds", options.seconds, "Stop after this many seconds of real time")
        ->check(CLI::PositiveNumber);
    app.add_option("--frames", options.frames, "Stop after this many frames")->check(CLI::PositiveNumber);
    app.add_option("--fps", options.fps, "Frames per second (the fixed frame rate of --headless)")
        ->check(CLI::Range(1, 1000));

    // The web client fetches nothing else, so other addresses are refused here already.
    const CLI::Validator webAddress(
        [](std::string& url) -> std::string {
            if (url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0) return "";
            return "not an http:// or https:// address: " + url;
        },
        "URL");
    app.add_option("--settings-url", options.settingsUrl,
                   "Address of the remote settings list (local servers, tests)")
        ->check(webAddress);
    app.add_option("--lookup-url", options.lookupUrl, "Address of the country lookup (local servers, tests)")
        ->check(webAddress);

    app.add_option("--script", options.script, "Run the scripted steps of this file, then stop (see docs)")
        ->check(CLI::ExistingFile);
    // Without either, a window run opens the way the last one closed.
    auto* fullscreen = app.add_flag("--fullscreen", options.fullscreen, "Start in desktop fullscreen");
    app.add_flag("--windowed", options.windowed, "Start in a window")->excludes(fullscreen);

    app.add_flag("--bot", options.bot, "A player bot steers the first player's fighter");
    app.add_flag("--bot2", options.bot2, "A player bot steers the second player's fighter (two-player scenes)");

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
    if (options.scene && options.scene->empty()) {
        std::cerr << "limbfall: --scene needs a scene name\n";
        return 2;
    }
    return std::nullopt;
}
