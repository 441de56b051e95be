/*
 * Runs the start screen: stores a new player's starting values, then opens story levels, the
 * endless mode or a two-player match. Each opening goes through the same gate, which asks for at
 * least one life, and the same exit, which stops the music, fades out and loads the scene. A story
 * level also has its position written to RAMMode before the scene loads.
 */
#include "match/StartScreenMenu.h"

#include "core/BadLogic.h"
#include "core/CoinManager.h"
#include "core/ProgressionPorts.h"
#include "core/RAMMode.h"
#include "core/RealTimeWait.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Device.h"
#include "match/FadeScript.h"

#include <array>
#include <charconv>
#include <string_view>

namespace {
const engine::ComponentType<StartScreenMenu> registration("StartScreenMenu", [](auto& t) {
    t.field("fade", &StartScreenMenu::fade)
        .field("NoLifeMsg", &StartScreenMenu::NoLifeMsg)
        .field("Options", &StartScreenMenu::Options)
        .field("levelsPerStory", &StartScreenMenu::levelsPerStory)
        .op("openOptions", &StartScreenMenu::openOptions)
        .op("openLevel", &StartScreenMenu::openLevel)
        .op("openEndless", &StartScreenMenu::openEndless)
        .op("openTwoPlayer", &StartScreenMenu::openTwoPlayer)
        .op("openTwoPlayerBoxer", &StartScreenMenu::openTwoPlayerBoxer)
        .op("hideNoLifeMsg", &StartScreenMenu::hideNoLifeMsg);
});

struct Story {
    std::string_view key;
    std::string_view title;
};
// The stories in their fixed order; winning the last level of one opens the next.
constexpr std::array<Story, 12> kStories = {{{"PathOfNinja", "Path of Ninja"},
                                             {"Gravity", "Gravity"},
                                             {"Cowboy", "Cowboy"},
                                             {"StickOfLaw", "Stick of Law"},
                                             {"Classic", "Classic"},
                                             {"DeadlySpikes", "Deadly Spikes"},
                                             {"PathOfNinja2", "Path of Ninja II"},
                                             {"Boxer", "Boxer"},
                                             {"Advanced", "Advanced"},
                                             {"Viking", "Viking"},
                                             {"Viking2", "Viking II"},
                                             {"Sword", "Sword"}}};
}  // namespace

void StartScreenMenu::onStart() {
    // Comes first so that a new player's coins and sound switches are stored before the calls
    // below deal with them.
    firstRunSetUp();
    CoinManager::GetCoin();
    if (NoLifeMsg) NoLifeMsg->setActive(false);
    if (fade) fade->loadIn(0.5f);
    progressionlinks::applySoundSwitches();
    progressionlinks::playMenuMusic();
}

void StartScreenMenu::firstRunSetUp() {
    auto& prefs = engine::prefs();
    // The marker is written together with the starting values, so later visits return here and
    // leave the player's progress and settings alone.
    if (prefs.getInt("FirstTimePlayGame", 0) == 1) return;
    const engine::DateTime today = engine::Device::now();
    prefs.setInt("FirstTimePlayGame", 1);
    // The key is a story key followed by a level number, the form setStoryPosition reads. The
    // value 4 lies outside its 1 to 3 range, so the opening level does not count as a replay.
    prefs.setInt("PathOfNinja1", 4);
    prefs.setInt("TotalCoins", 10);
    prefs.setInt("MUSIC", 1);
    prefs.setInt("SOUND", 1);
    prefs.setInt("VIBRATION", 0);
    prefs.setInt("BOOSTER_HEALTH", 3);
    prefs.setInt("BOOSTER_STRENGH", 3);
    prefs.setInt("BOOSTER_KILL", 3);
    prefs.setInt("DAYLATE", today.day);
    prefs.setInt("MONTHLATE", today.month);
    prefs.setInt("DAYCOUNT", 1);
    prefs.setFloat("GAMESPEED", 1.0f);
    prefs.setInt("PathOfNinjaunlocked", 1);
    prefs.flush();
}

// Splits a scene name at its last underscore and fills RAMMode from the two halves. "Gravity_3"
// gives the key "Gravity" and level 3, the next story "Cowboy", and the replay state stored under
// "Gravity3". RAMMode is written only after the story is found, so a false result leaves the
// earlier position untouched.
bool StartScreenMenu::setStoryPosition(const std::string& scene) {
    const auto cut = scene.rfind('_');
    if (cut == std::string::npos || cut == 0) return false;
    const std::string_view key(scene.data(), cut);
    int level = 0;
    const char* first = scene.data() + cut + 1;
    const char* last = scene.data() + scene.size();
    const auto [end, error] = std::from_chars(first, last, level);
    // The whole remainder must be a number of at least 1: "Gravity_", "Gravity_3x" and "Gravity_0"
    // are refused, as is a number too large for an int.
    if (error != std::errc() || end != last || level < 1) return false;
    for (std::size_t i = 0; i < kStories.size(); ++i) {
        if (kStories[i].key != key) continue;
        RAMMode::nameMode = std::string(key);
        RAMMode::nameLevel = std::to_string(level);
        RAMMode::nameUI = std::string(kStories[i].title);
        // The last story has no successor, which is expressed as an empty key.
        RAMMode::keyModeNext = i + 1 < kStories.size() ? std::string(kStories[i + 1].key) : std::string();
        RAMMode::maxlevel = levelsPerStory;
        const int state = engine::prefs().getInt(scene.substr(0, cut) + std::to_string(level), 0);
        RAMMode::replay = state >= 1 && state <= 3;
        return true;
    }
    return false;
}

// More than a test: on refusal it also brings up the no-lives message, so callers can simply
// return.
bool StartScreenMenu::canStart() {
    if (progressionlinks::lives() > 0) return true;
    if (NoLifeMsg) NoLifeMsg->setActive(true);
    return false;
}

void StartScreenMenu::start(const std::string& scene) {
    // Checked before anything changes, so a wrong name leaves the menu usable, with its music
    // playing and no fade begun.
    if (!engine::scenes().sceneExists(scene)) {
        engine::log::error("the scene \"{}\" does not exist", scene);
        return;
    }
    progressionlinks::stopMusic();
    // Read at each start, so a speed changed since the last match applies to this one.
    BadLogic::speedVelocity = engine::prefs().getFloat("GAMESPEED", 0.0f);
    if (fade) fade->loadOut(0.5f);
    startAction(delayLoad(scene));
}

// The wait equals the length of the fade started in start(), so the scene changes once the fade
// has had its time; change the two together. The name is taken by value because the caller's
// string may be gone when the wait ends.
engine::Task StartScreenMenu::delayLoad(std::string scene) {
    co_await WaitForRealSeconds(0.5f);
    engine::scenes().load(scene);
}

void StartScreenMenu::openLevel(const std::string& scene) {
    progressionlinks::tap();
    // Lives are checked before the position is set, so a refused start does not alter RAMMode.
    if (!canStart()) return;
    if (!setStoryPosition(scene)) {
        engine::log::error("\"{}\" is not a story level (story key, \"_\", level number)", scene);
        return;
    }
    start(scene);
}

// Unlike openLevel, this and the two-player modes leave RAMMode as it was, so it may still
// describe the last story level chosen.
void StartScreenMenu::openEndless() {
    progressionlinks::tap();
    if (canStart()) start("EndlessMode");
}

void StartScreenMenu::openTwoPlayer() {
    progressionlinks::tap();
    if (canStart()) start("2 Player");
}

void StartScreenMenu::openTwoPlayerBoxer() {
    progressionlinks::tap();
    if (canStart()) start("2PlayerBoxer");
}

void StartScreenMenu::openOptions() {
    progressionlinks::tap();
    if (Options) Options->setActive(true);
}

void StartScreenMenu::hideNoLifeMsg() {
    progressionlinks::tap();
    if (NoLifeMsg) NoLifeMsg->setActive(false);
}
