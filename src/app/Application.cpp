#include "app/Application.h"

#include "app/GameDataLocation.h"
#include "app/StartupNotice.h"
#include "app/StoredState.h"

#include "core/SceneStateReset.h"
#include "core/SharedPreferences.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/data/Assets.h"
#include "engine/data/DataFolder.h"
#include "engine/data/DataFolderLock.h"
#include "engine/data/HttpClient.h"
#include "engine/data/ProjectFile.h"
#include "engine/data/Settings.h"
#include "engine/data/SqlitePreferenceStore.h"
#include "engine/input/GamepadMappings.h"
#include "engine/input/Input.h"
#include "engine/input/KeyBindings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Device.h"
#include "engine/platform/Display.h"
#include "engine/platform/Script.h"
#include "match/PlayerBot.h"
#include "services/ads/AdServices.h"
#include "services/social/SocialService.h"

#include <iostream>
#include <memory>
#include <optional>
#include <string>

namespace {

// The game's data folder: --assets, else the first folder of the usual places that holds it.
bool chooseGameData(const std::optional<std::string>& given) {
    if (given) {
        engine::Assets::setRoot(*given);
        return true;
    }
    const std::string executableFolder = engine::Assets::executableFolder();
    const auto candidates = gameDataCandidates(executableFolder);
    const auto found = findGameData(candidates);
    if (!found) {
        std::string tried;
        for (const GameDataCandidate& c : candidates)
            tried += (tried.empty() ? "" : ", ") + c.folder;
        std::cerr << "limbfall: the game's data cannot be found (looked in " << tried
                  << (executableFolder.empty() ? "; the executable's own folder is unknown, is /proc mounted?"
                                               : "")
                  << "); give its folder with --assets DIR\n";
        return false;
    }
    engine::Assets::setRoot(found->folder);
    engine::Assets::setRenderedRoot(found->rendered);  // an install holds its rendered sounds inside
    engine::log::info("The game's data: {}", found->folder);
    return true;
}

}  // namespace

std::unique_ptr<AdServices> Application::makeAdServices() const {
    AdSimulation simulation = AdSimulation::fromSettings();
    std::string why;
    if (options_.ads && !simulation.apply(*options_.ads, why))  // checked by the command line already
        engine::log::error("--ads cannot be used: {}", why);
    // Their own random numbers, seeded like the game's: a run repeats, and adverts do not change the
    // numbers the fights draw.
    return AdServices::makeSimulated(std::move(simulation), options_.seed.value_or(kDefaultAdvertSeed));
}

int Application::run() {
    if (!chooseGameData(options_.assetDir)) return 1;
    if (options_.dataDir) engine::DataFolder::setOverride(*options_.dataDir);
    if (options_.seed) engine::Random::shared().seed(*options_.seed);
    if (options_.seed) engine::Audio::random().seed(*options_.seed);

    // A script is read and checked before anything starts, so a bad one changes nothing.
    std::optional<engine::Script> script;
    if (options_.script) {
        std::string why;
        script = engine::Script::load(*options_.script, why);
        if (!script) {
            std::cerr << "limbfall: " << why << "\n";
            return 2;
        }
    }

    // The system clock again once the run (and the engine, whose last stores read the clock) ends.
    struct ClockReset {
        ~ClockReset() { engine::Device::setClock({}); }
    };
    std::optional<ClockReset> clockReset;
    // Declared before the engine, so it is let go of only after the store's last flush.
    engine::DataFolderLock lock;
    engine::Engine::Options engineOptions;
    // Headless runs use a virtual clock with a fixed frame time, so they are repeatable.
    engineOptions.fixedFrameSeconds = options_.headless ? 1.0 / options_.fps : 0.0;
    engine::Engine engine(engineOptions);
    engine.time().setTargetFrameRate(options_.fps);
    // A chosen start of the local clock, which then runs on with the game's real time.
    if (options_.clock)
        if (auto start = engine::Device::parseLocalDateTime(*options_.clock)) {
            engine::Device::startClockAt(*start);
            clockReset.emplace();
        }

    std::string projectError;
    std::string projectFile = engine::Assets::path("project.json");
    bool projectLoaded = engine::ProjectFile::load(engine.project(), projectFile, projectError);
    const auto& buildList = engine.project().buildList();
    std::string first = options_.scene ? *options_.scene : (buildList.empty() ? std::string() : buildList[0]);
    if (projectLoaded && options_.scene && !engine.scenes().sceneExists(first)) {
        std::cerr << "limbfall: there is no scene \"" << first << "\"\n";
        return 2;
    }

    // One copy of the game per data folder: a second would save its own view of the player's values
    // over the first's. Taken before anything is written there.
    const std::string& folder = engine::DataFolder::path();
    std::string lockProblem;
    switch (lock.acquire(folder, lockProblem)) {
        case engine::DataFolderLock::Result::Locked:
            break;
        case engine::DataFolderLock::Result::HeldElsewhere:
            std::cerr << "limbfall: the game is already running with the data folder " << folder << "\n";
            return 2;
        case engine::DataFolderLock::Result::Unsupported:
            engine::log::warning(
                "The data folder {} cannot be locked ({}); run only one copy of the game on it", folder,
                lockProblem);
            break;
    }

    if (!options_.headless) {
        const std::string logFile = folder + "/limbfall.log";
        if (std::string outside = engine::DataFolder::targetOutside(logFile, folder); outside.empty())
            engine::log::openFile(logFile);
        else
            engine::log::error("No log file this run: {} is a link out of the data folder to {}", logFile,
                               outside);
    }
    if (!projectLoaded) {
        engine::log::error("The game data cannot be used: {}", projectError);
        return 1;
    }
    auto store = std::make_unique<engine::SqlitePreferenceStore>(engine::DataFolder::preferencePath());
    store->setRules(&SharedPreferences::rule);  // a damaged or edited value reads as its default
    std::string storeProblem = store->problem();
    engine.setPreferences(std::move(store));
    StoredState::load();
    if (options_.scene) StoredState::loadStoryPosition(first);

    // The built-in outside addresses; a missing file only means no remote settings this run.
    engine::Settings::load(engine::Assets::path("settings.json"));
    if (options_.settingsUrl) engine::Settings::setOverride("settingsListUrl", *options_.settingsUrl);
    if (options_.lookupUrl) engine::Settings::setOverride("countryLookupUrl", *options_.lookupUrl);
    if (options_.scoresUrl) engine::Settings::setOverride("scores-url", *options_.scoresUrl);
    if (options_.houseAdsUrl) engine::Settings::setOverride("houseAdsListUrl", *options_.houseAdsUrl);
    // The window and the platform events; headless, no window and drawing only for screenshots.
    engine::Display::Options displayOptions;
    displayOptions.headless = options_.headless;
    displayOptions.fullscreen = options_.fullscreen;
    displayOptions.fullscreenChosen = options_.fullscreen || options_.windowed;
    displayOptions.rememberPlacement = !options_.headless;
    engine.addModule(std::make_unique<engine::Display>(displayOptions));
    engine.addModule(std::make_unique<engine::HttpClient>());
    // After the web client, so the score server's replies are handed on in the frame they arrive.
    engine.addModule(makeSocialService(engine::Settings::get("scores-url")));
    // Keyboard, gamepads (only with a window: headless runs stay repeatable) and sound.
    auto& input = static_cast<engine::Input&>(engine.addModule(std::make_unique<engine::Input>(!options_.headless)));
    input.applyBindings(engine::KeyBindings::load());
    engine::GamepadMappings::loadUserMappings();  // before the first frame opens the pads
    engine.addModule(options_.headless ? engine::Audio::makeSilent() : engine::Audio::makeMixer());
    engine.addModule(makeAdServices());
    engine::PhysicsWorld::install(engine);
    // The game's values that end with their scene go back to their start values at each load.
    engine.addModule(std::make_unique<SceneStateReset>());
    PlayerBot::setEnabled(1, options_.bot || options_.botIdle);
    PlayerBot::setIdle(1, options_.botIdle);
    PlayerBot::setQuitAfterMatch(options_.oneMatch);
    PlayerBot::setEnabled(2, options_.bot2);

    if (first.empty() || !engine.scenes().loadNow(first)) {
        engine::log::error("The game cannot start: the scene \"{}\" cannot be loaded", first);
        return 1;
    }
    if (!storeProblem.empty())
        StartupNotice::show(engine.world(), "Progress will not be saved in this run", storeProblem);

    if (script) {
        int status = script->run(engine, std::cout, std::cerr);
        engine.preferences().flush();
        return status;
    }

    long frames = 0;
    double start = engine.time().realTime();
    while (!engine.quitRequested()) {
        engine.runFrame();
        ++frames;
        if (options_.frames && frames >= *options_.frames) break;
        if (options_.seconds && engine.time().realTime() - start + 1e-9 >= *options_.seconds) break;
    }
    engine.preferences().flush();
    return 0;
}
