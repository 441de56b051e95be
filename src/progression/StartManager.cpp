/*
 * Runs the menu by switching panels on and off, mostly together with a fade and a camera effect.
 * onCreate reads "ToLevel" and, on a first run, writes the starting values; onStart then chooses
 * between the level list and the start screen. Many button handlers add a sound and hand over to
 * silent helpers such as selectMode and backToStart, so onStart can make the same move without a
 * press. startScene leaves the menu through delayLoad, which waits a moment, loads the scene and
 * brings the start screen back if the load fails.
 */
#include "progression/StartManager.h"

#include "core/AdvertPorts.h"
#include "core/BadLogic.h"
#include "core/CoinManager.h"
#include "core/CoreState.h"
#include "core/FadeScript.h"
#include "core/ProgressionPorts.h"
#include "core/RAMMode.h"
#include "core/RealTimeWait.h"
#include "core/SharedPreferences.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Device.h"
#include "progression/EffectFadeCamera.h"
#include "progression/LevelManager.h"
#include "progression/MusicAndSoundMan.h"
#include "progression/MusicManager.h"
#include "progression/SelectModeManager.h"
#include "progression/TapSound.h"

engine::InstanceSlot<StartManager> StartManager::Instance;

namespace {
// Its row in the table of process-wide state (core/CoreState.h).
CoreState::StartValue resetInstance{"StartManager::Instance", StartManager::Instance};

const engine::ComponentType<StartManager> registration("StartManager", [](auto& t) {
    t.field("GUIStart", &StartManager::GUIStart)
        .field("GUISelectMode", &StartManager::GUISelectMode)
        .field("GUISelect", &StartManager::GUISelect)
        .field("GUIContinue", &StartManager::GUIContinue)
        .field("GUIComingSoon", &StartManager::GUIComingSoon)
        .field("GUIExit", &StartManager::GUIExit)
        .field("GUIOptions", &StartManager::GUIOptions)
        .field("GUIBoosters", &StartManager::GUIBoosters)
        .field("fade", &StartManager::fade)
        .field("firstTimePlayGame", &StartManager::firstTimePlayGame)
        .field("UICoinsStore", &StartManager::UICoinsStore)
        .field("ChooseStore", &StartManager::ChooseStore)
        .field("Store", &StartManager::Store)
        .field("NoLifeMsg", &StartManager::NoLifeMsg)
        .field("lifesImage", &StartManager::lifesImage)
        .field("iconS", &StartManager::iconS)
        .op("one_player", &StartManager::one_player)
        .op("activeSelectMode", &StartManager::activeSelectMode)
        .op("activeLevelManager", &StartManager::activeLevelManager)
        .op("levelMan_clickBack", &StartManager::levelMan_clickBack)
        .op("modeMan_back", &StartManager::modeMan_back)
        .op("click_Back_Continue", &StartManager::click_Back_Continue)
        .op("click_Back_ComingSoon", &StartManager::click_Back_ComingSoon)
        .op("click_ComingSoon", &StartManager::click_ComingSoon)
        .op("click_EndlessMode", &StartManager::click_EndlessMode)
        .op("click_2Player", &StartManager::click_2Player)
        .op("click_Exit", &StartManager::click_Exit)
        .op("click_Yes_Exit", &StartManager::click_Yes_Exit)
        .op("click_No_Exit", &StartManager::click_No_Exit)
        .op("click_Options", &StartManager::click_Options)
        .op("click_Back_Options", &StartManager::click_Back_Options)
        .op("click_Boosters", &StartManager::click_Boosters)
        .op("clik_Back_Boosters", &StartManager::clik_Back_Boosters)
        .op("OpenCoinStore", &StartManager::OpenCoinStore)
        .op("PlayTakkSound", &StartManager::PlayTakkSound)
        .op("offAll", &StartManager::offAll)
        .op("fade_LoadOut", &StartManager::fade_LoadOut);
});

// A panel that the scene leaves unset is skipped, so the handlers below can name panels without
// checking them first.
void show(const engine::Handle<engine::SceneObject>& panel, bool shown) {
    if (panel) panel->setActive(shown);
}
}  // namespace

// ---- Creation and start ----

void StartManager::onCreate() {
    Instance.claimLast(this);
    // A match leaves the game frozen; the menu's timers (the lives timer among them) run on game time.
    engine::timing().setTimeScale(1.0f);
    auto& prefs = engine::prefs();
    // Kept in a member because onStart clears the stored "ToLevel", while opensOnLevelList must
    // still give the right answer afterwards.
    loadLevel = prefs.getInt("ToLevel", 0) == 1;
    firstTimePlayGame = prefs.getInt("FirstTimePlayGame", 0) != 1;
    if (firstTimePlayGame) {
        // This also stores "FirstTimePlayGame" = 1, so the next creation skips the block. The
        // member firstTimePlayGame stays true for the life of this menu.
        writeFirstRunValues();
        // Has to follow the write above: "GAMESPEED" is 1.0 by then, whereas before it a new
        // installation would read the default 0.
        BadLogic::speedVelocity = prefs.getFloat("GAMESPEED", 0.0f);
    }
    // Comes after the first-run block, so on a new installation the 10 starting coins are already
    // stored when this is called.
    CoinManager::GetCoin();
}

void StartManager::writeFirstRunValues() {
    auto& prefs = engine::prefs();
    // Day and month are taken from this one reading, so they belong to the same date even if
    // midnight passes during the writes.
    const engine::DateTime today = engine::Device::now();
    prefs.setInt("FirstTimePlayGame", 1);
    prefs.setInt("PathOfNinja1", 4);
    prefs.setInt(SharedPreferences::TotalCoins, 10);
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
    // One flush covers the whole set, including the flag that marks the first run as done.
    prefs.flush();
}

void StartManager::onStart() {
    auto& prefs = engine::prefs();
    // Back from a finished story (its last level left by the next-level button).
    if (prefs.getString(SharedPreferences::UnlockNxtShoot, "") == "true") {
        // The mark is used up before the screens open; left at "true" it would send every later
        // start of the menu through this branch again.
        prefs.setString(SharedPreferences::UnlockNxtShoot, "false");
        prefs.flush();
        playMode(false);
        selectMode();
    }
    show(GUIBoosters, false);
    show(GUIComingSoon, false);
    show(GUIContinue, false);
    show(GUIExit, false);
    show(GUIOptions, false);
    if (loadLevel) {
        // Back from a match to its story's level list.
        if (SelectModeManager::Instance && LevelManager::Instance)
            LevelManager::Instance->_setInfo(SelectModeManager::Instance->GetInfoMode(RAMMode::nameMode));
        else
            engine::log::error("StartManager: the menu has no story selection or level list to open");
        // Comes after _setInfo, because activeLevelManager switches panels and does not itself say
        // which story the list is for.
        activeLevelManager();
        // The request holds for one start. Cleared and flushed here, it lets the next creation of
        // the menu open on the start screen unless "ToLevel" is set to 1 again.
        prefs.setInt("ToLevel", 0);
        prefs.flush();
    } else {
        show(GUIStart, true);
        show(GUISelectMode, false);
        show(GUISelect, false);
        fadeIn(1.0f);
    }
    if (MusicAndSoundMan::Instance) MusicAndSoundMan::Instance->changeInfo();
    if (MusicManager::Instance) MusicManager::Instance->playClipBGMenu();
    CoinManager::GetToltalStar();
}

void StartManager::onDestroy() { Instance.release(this); }

// ---- Helpers ----

void StartManager::fadeIn(float seconds) {
    // The fade is optional: without one the panels still change, just with no transition.
    if (FadeScript* f = fade.get()) f->loadIn(seconds);
}

void StartManager::camera(int index) {
    if (EffectFadeCamera::Instance) EffectFadeCamera::Instance->PlayEffect(index);
}

// ---- Screens ----

void StartManager::one_player() { playMode(true); }

// The button passes true. onStart passes false, since no press took place there and a tap would be
// heard for nothing.
void StartManager::playMode(bool withTap) {
    if (withTap) TapSound::play();
    fadeIn(0.25f);
    camera(0);
    // The value is compared as text, and a key that was never set reads as "", so a new
    // installation goes to the story selection. "true" leads to the continue screen, and that path
    // alone calls showAtStart.
    if (engine::prefs().getString(SharedPreferences::XYZ, "") != "true") {
        show(GUISelectMode, true);
        show(GUIStart, false);
    } else {
        show(GUIContinue, true);
        show(GUIStart, false);
        advertlinks::showAtStart();
    }
}

void StartManager::activeSelectMode() {
    TapSound::play();
    selectMode();
}

// The silent part shared by three callers: activeSelectMode puts a tap before it,
// levelMan_clickBack the back sound, and onStart nothing. It hides GUISelect as well, which is
// what closes the level list on the way back.
void StartManager::selectMode() {
    engine::timing().setTimeScale(1.0f);
    show(GUIContinue, false);
    show(GUIStart, false);
    show(GUISelect, false);
    show(GUISelectMode, true);
    fadeIn(0.25f);
    camera(0);
}

// Whoever calls this must have given LevelManager its story first, as onStart does with _setInfo.
void StartManager::activeLevelManager() {
    show(GUIContinue, false);
    show(GUISelectMode, false);
    show(GUIStart, false);
    show(GUISelect, true);
    fadeIn(0.25f);
    camera(1);
}

void StartManager::levelMan_clickBack() {
    progressionlinks::playSound(GameSound::Back);
    selectMode();
}

void StartManager::modeMan_back() {
    progressionlinks::playSound(GameSound::Back);
    fadeIn(0.25f);
    camera(1);
    show(GUIStart, true);
    show(GUIContinue, false);
    show(GUISelectMode, false);
}

// Hides the continue screen and no other panel. A caller coming from elsewhere closes its own
// panel first, as click_Back_ComingSoon does with the notice.
void StartManager::backToStart() {
    fadeIn(0.25f);
    camera(1);
    show(GUIContinue, false);
    show(GUIStart, true);
}

void StartManager::click_Back_Continue() {
    progressionlinks::playSound(GameSound::Back);
    backToStart();
}

void StartManager::click_Back_ComingSoon() {
    progressionlinks::playSound(GameSound::Back);
    show(GUIComingSoon, false);
    backToStart();
}

// The notice opens on top of the current screen and hides nothing. That is why the exit, options
// and store handlers switch it off themselves.
void StartManager::click_ComingSoon() {
    TapSound::play();
    show(GUIComingSoon, true);
}

void StartManager::click_EndlessMode() {
    TapSound::play();
    startScene("EndlessMode");
}

void StartManager::click_2Player() {
    TapSound::play();
    startScene("2 Player");
}

// The panels go at once, but the scene is loaded by the task 0.25 s later, the same length as the
// fade started here.
void StartManager::startScene(const char* scene) {
    fadeIn(0.25f);
    camera(1);
    show(GUIStart, false);
    show(GUIContinue, false);
    startAction(delayLoad(scene));
}

// The name is taken by value so that the task owns its text; a reference could dangle once the
// caller has returned and the task is still waiting.
engine::Task StartManager::delayLoad(std::string scene) {
    if (MusicManager::Instance) MusicManager::Instance->stopMusic();
    // Read again for each start, so a speed stored since the last one is in place before the scene
    // loads.
    BadLogic::speedVelocity = engine::prefs().getFloat("GAMESPEED", 0.0f);
    // Counted in real seconds, so the wait does not stretch or stop with the game's time scale.
    co_await WaitForRealSeconds(0.25f);
    if (!engine::scenes().load(scene)) {
        // Never a dead end: the start screen again.
        engine::log::error("StartManager: the scene \"{}\" cannot be loaded", scene);
        // Takes back what was done before the load: startScene had hidden this panel, and the menu
        // music was stopped at the top of the task.
        show(GUIStart, true);
        if (MusicManager::Instance) MusicManager::Instance->playClipBGMenu();
    }
}

// Opens the question and nothing more; the game quits from click_Yes_Exit, while click_No_Exit
// closes the panel again.
void StartManager::click_Exit() {
    TapSound::play();
    show(GUIExit, true);
    show(GUIComingSoon, false);
}

void StartManager::click_Yes_Exit() {
    TapSound::play();
    engine::Device::quit();
}

void StartManager::click_No_Exit() {
    progressionlinks::playSound(GameSound::Back);
    show(GUIExit, false);
    show(GUIComingSoon, false);
}

// GUIStart is not hidden here, so the options lie over the screen that was open.
// click_Back_Options shows GUIStart in any case.
void StartManager::click_Options() {
    TapSound::play();
    show(GUIOptions, true);
    show(GUIComingSoon, false);
}

void StartManager::click_Back_Options() {
    progressionlinks::playSound(GameSound::Back);
    fadeIn(0.25f);
    camera(1);
    show(GUIOptions, false);
    show(GUIStart, true);
    show(GUIComingSoon, false);
}

void StartManager::click_Boosters() {
    TapSound::play();
    show(Store, true);
    show(ChooseStore, true);
    fadeIn(0.25f);
    camera(1);
    show(GUIComingSoon, false);
}

void StartManager::clik_Back_Boosters() {
    // No sound of its own: the booster store's back button also runs the store's own close
    // (Booster_Item.CloseBoosterStore), which says "back" once.
    fadeIn(0.25f);
    camera(0);
    // Back goes one step, from the booster page to the store chooser and not to the start screen.
    // Store keeps its state, as closing it is not done here.
    show(GUIBoosters, false);
    show(ChooseStore, true);
    show(GUIComingSoon, false);
}

void StartManager::OpenCoinStore() {
    TapSound::play();
    show(UICoinsStore, true);
}

void StartManager::PlayTakkSound() { TapSound::play(); }

// Touches the start screen alone; the other panels keep the state they had.
void StartManager::offAll() { show(GUIStart, false); }

void StartManager::fade_LoadOut(float duration) {
    if (FadeScript* f = fade.get()) f->loadOut(duration);
}
