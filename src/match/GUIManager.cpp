/*
 * Drives a fight scene from its opening to the load of the next scene. BadLogic::pause and the
 * time scale are changed together to hold or release play: onStart holds it, offReady or xD
 * releases it, and the pause and end methods hold it again. OnCompleted and OnLose fill the end
 * screen and record the result. The leaving buttons start a fade and a task that waits in real
 * time, since game time may be stopped, then saves and loads. RAMMode carries the mode, level and
 * replay flags from one scene to the next.
 */
#include "match/GUIManager.h"

#include "combat/HealthScript.h"
#include "core/AdvertPorts.h"
#include "core/BadLogic.h"
#include "core/CoinManager.h"
#include "core/CoreState.h"
#include "core/FadeScript.h"
#include "core/ProgressionPorts.h"
#include "core/RAMMode.h"
#include "core/RealTimeWait.h"
#include "core/SharedPreferences.h"
#include "core/StorePage.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/Settings.h"
#include "engine/input/Input.h"
#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "match/EndGameScript.h"
#include "match/EnemiesManager.h"
#include "match/GUIScreenSpace.h"
#include "match/PauseGameScript.h"
#include "match/SlowMotionScript.h"
#include "match/SoloModeManager.h"

#include <charconv>
#include <string>

engine::InstanceSlot<GUIManager> GUIManager::Instance;

namespace {
// Its row in the table of process-wide state (core/CoreState.h).
CoreState::StartValue resetInstance{"GUIManager::Instance", GUIManager::Instance};

const engine::ComponentType<GUIManager> registration("GUIManager", [](auto& t) {
    t.field("endGameScript", &GUIManager::endGameScript)
        .field("pauseGameScript", &GUIManager::pauseGameScript)
        .field("MissionPanel", &GUIManager::MissionPanel)
        .field("ratePopup", &GUIManager::ratePopup)
        .field("noLinkNotice", &GUIManager::noLinkNotice)
        .field("fadeScript", &GUIManager::fadeScript)
        .field("modeBoxer", &GUIManager::modeBoxer)
        .field("EndlessMode", &GUIManager::EndlessMode)
        .field("cam", &GUIManager::cam)
        .field("endMode", &GUIManager::endMode)
        .field("TwoPlayerSolo", &GUIManager::TwoPlayerSolo)
        .field("joystickIsLeft", &GUIManager::joystickIsLeft)
        .field("btnJoyLeft", &GUIManager::btnJoyLeft)
        .field("btnJoyRight", &GUIManager::btnJoyRight)
        .field("gameOverCounter", &GUIManager::gameOverCounter)
        .field("comparableCount", &GUIManager::comparableCount)
        .field("LooseLifePopup", &GUIManager::LooseLifePopup)
        .op("SkipMission", &GUIManager::SkipMission)
        .op("xD", &GUIManager::xD)
        .op("click_Pause", &GUIManager::click_Pause)
        .op("click_Pause2", &GUIManager::click_Pause2)
        .op("click_UnPause", &GUIManager::click_UnPause)
        .op("revivePlayer", &GUIManager::revivePlayer)
        .op("OnRateusBtn", &GUIManager::OnRateusBtn)
        .op("click_Restart", &GUIManager::click_Restart)
        .op("click_RestartOfPause", &GUIManager::click_RestartOfPause)
        .op("click_ToLevels", &GUIManager::click_ToLevels)
        .op("click_ToLevelsOfPause", &GUIManager::click_ToLevelsOfPause)
        .op("ClickOKBtnOfLooseLifePopup", &GUIManager::ClickOKBtnOfLooseLifePopup)
        .op("hideLooseLifePopup", &GUIManager::hideLooseLifePopup)
        .op("click_NextLevel", &GUIManager::click_NextLevel)
        .op("ToMainMenu", &GUIManager::ToMainMenu)
        .op("changeJoyToLeft", &GUIManager::changeJoyToLeft)
        .op("changeJoyToRight", &GUIManager::changeJoyToRight);
});

void show(const engine::Handle<engine::SceneObject>& o, bool shown) {
    if (o) o->setActive(shown);
}

void stopMusic() { progressionlinks::stopMusic(); }

// The scale that play resumes at: the one SlowMotionScript holds, or 1 when the scene has none.
float normalTimeScale() { return SlowMotionScript::Instance ? SlowMotionScript::Instance->timeScale : 1.0f; }

void setCamNormal() {
    if (SlowMotionScript::Instance) SlowMotionScript::Instance->SetCamNormal();
}

void showPlayControls(bool shown) {
    if (GUIScreenSpace* gui = GUIScreenSpace::Instance.get()) {
        show(gui->GUIPlay, shown);
        show(gui->btnPause, shown);
    }
}

// A level number as stored in RAMMode.nameLevel; 0 when it is not a number.
int levelNumber(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be digits: "12" gives 12, while "12a" stops early and gives 0, as does
    // an empty text. Callers that add 1 then get level 1.
    if (error != std::errc() || end != text.data() + text.size()) return 0;
    return value;
}

void loadMenu() { engine::scenes().load(0); }
}  // namespace

// ---- Creation and opening ----

void GUIManager::onCreate() {
    // Searched before the first child is detached below; a fade script under that child would no
    // longer be found afterwards.
    if (!fadeScript) fadeScript = object().getComponentInChildren<FadeScript>(true);
    Instance.claimFirst(this);
    // As a root object, this child no longer moves along when moveScreensToCamera moves the
    // manager.
    if (!object().children().empty()) object().children().front()->setParent(nullptr);
}

void GUIManager::onEnable() {
    // The end screen is switched on here although no match has ended; its own onStart hides it
    // again.
    if (endGameScript) endGameScript->object().setActive(true);
    if (pauseGameScript) pauseGameScript->object().setActive(true);
    show(MissionPanel, true);
}

void GUIManager::onDestroy() { Instance.release(this); }

void GUIManager::onStart() {
    auto& prefs = engine::prefs();
    // Overrides whatever value the scene gave; ratingThing uses it as the interval between rating
    // prompts.
    comparableCount = 2;
    gameOverCounter = prefs.getInt(SharedPreferences::gameOverCounter, 1);
    // Without a left button the stored layout is not read, and joystickIsLeft keeps its scene
    // value.
    if (btnJoyLeft) {
        joystickIsLeft = prefs.getInt("JOY_LEFT", 0) != 0;
        setInfoJoy();
    }
    CoreState::resetAt(StateReset::Match);  // the match flags of the last match go
    if (engine::Camera* main = engine::Camera::main()) cam = &main->object();
    // Set after the reset above, which could otherwise clear it again.
    BadLogic::pause = true;
    startAction(delayFix());

    // Endless matches and restarts drop the mission panel and start the countdown by themselves. A
    // first story start keeps the panel, with the tutorial in front unless NEVERSHOWAGAIN is set.
    // Two-player matches also start by themselves but leave replayLevel as it is.
    if (EndlessMode || RAMMode::replayLevel) {
        show(MissionPanel, false);
        startAction(delay_ReplayLevel());
        RAMMode::replayLevel = false;  // a restart of the run must not skip the next level's panel
    } else if (!TwoPlayerSolo) {
        if (prefs.getInt("NEVERSHOWAGAIN", 0) == 0) createTutorial();
    } else {
        show(MissionPanel, false);
        startAction(delay_ReplayLevel());
    }

    // Saved whenever a match opens, so the stored pair names the match opened last; a level name
    // that is not a number is stored as 0.
    prefs.setString("MODE_CONTINUE", RAMMode::nameMode);
    prefs.setInt("LEVEL_CONTINUE", levelNumber(RAMMode::nameLevel));
    prefs.flush();
    // Compared as text, so the name has to be written exactly like the number: "20" matches 20,
    // "020" does not.
    endMode = RAMMode::nameLevel == std::to_string(RAMMode::maxlevel);
    engine::timing().setTimeScale(0.0f);
}

void GUIManager::onUpdate() {
    // Escape or a gamepad's start button: the pause screen during play, and back from it.
    engine::Input* input = engine::Input::current();
    if (!input || !input->pauseRequested()) return;
    // Taken before the state is looked at, so a request that fits no case, such as one made after
    // a win, is dropped instead of firing later.
    input->takePauseRequest();
    // BadLogic::pause is also set while the match opens and after it ends. The way back therefore
    // asks as well whether a pause screen is really up, or the key would start play behind the
    // mission panel.
    if (!BadLogic::pause && !BadLogic::win && !BadLogic::lose)
        click_Pause();
    else if (BadLogic::pause && !TwoPlayerSolo && pauseGameScript &&
             pauseGameScript->object().activeInHierarchy())
        click_UnPause();
    else if (BadLogic::pause && TwoPlayerSolo && SoloModeManager::Instance &&
             SoloModeManager::Instance->pausePanelOnTop())
        SoloModeManager::Instance->click_Resume();
}

// The scale is set to 0 a second time after the wait, in case something changed it since onStart.
engine::Task GUIManager::delayFix() {
    co_await WaitForRealSeconds(0.25f);
    if (fadeScript) fadeScript->loadIn(0.5f);
    engine::timing().setTimeScale(0.0f);
}

// Does by itself what the SkipMission operation does on request, after half a real second.
engine::Task GUIManager::delay_ReplayLevel() {
    co_await WaitForRealSeconds(0.5f);
    SkipMission();
}

// Starts the zoom and the countdown but does not release play: pause and the time scale stay as
// they are until offReady.
void GUIManager::SkipMission() {
    if (SlowMotionScript::Instance) SlowMotionScript::Instance->startCamZoom();
    progressionlinks::playCountdown();
}

void GUIManager::offReady() {
    engine::timing().setTimeScale(normalTimeScale());
    BadLogic::pause = false;
}

// Releases play at scale 1 whatever SlowMotionScript holds, unlike offReady.
void GUIManager::xD() {
    BadLogic::pause = false;
    engine::timing().setTimeScale(1.0f);
}

void GUIManager::createTutorial() {
    // The controls tutorial overlay stands in front of the mission panel, which it shows again
    // when it closes.
    if (!engine::SceneLoader::templateExists("canvasTutorial")) {
        engine::log::warning(
            "the controls tutorial \"canvasTutorial\" is missing; the mission panel stays up");
        return;
    }
    // The panel is hidden only once the overlay exists, so a failed creation leaves the player a
    // way on.
    if (engine::SceneLoader::instantiate(engine::world(), "canvasTutorial")) show(MissionPanel, false);
}

// ---- Pausing ----

void GUIManager::moveScreensToCamera() {
    if (!cam) return;
    const engine::Vec3 c = cam->transform().position();
    const engine::Vec3 own = transform().position();
    // Follows the camera in x and y and keeps its own depth: a camera at (12, 3, -10) and an own z
    // of 5 give (12, 3, 5).
    transform().setPosition(engine::Vec3{c.x, c.y, own.z});
}

void GUIManager::pauseCommon() {
    // Refreshes the snapshot that EnemiesManager::deleteAllEnemy works from, so it holds the
    // enemies active at the moment of the pause.
    if (!TwoPlayerSolo && EnemiesManager::Instance) EnemiesManager::Instance->findeEnemies();
    progressionlinks::pauseMusic();
    BadLogic::pause = true;
    moveScreensToCamera();
    showPlayControls(false);
}

void GUIManager::click_Pause() {
    pauseCommon();
    // A two-player match has its pause panel in SoloModeManager; pauseGameScript serves the other
    // modes.
    if (TwoPlayerSolo) {
        if (SoloModeManager::Instance) SoloModeManager::Instance->clickPause();
    } else if (pauseGameScript) {
        pauseGameScript->object().setActive(true);
    }
    engine::timing().setTimeScale(0.0f);
    setCamNormal();
    advertlinks::showAtPause();
}

// Stops play like click_Pause, but brings up no pause screen and no advert.
void GUIManager::PauseOnTimerPopup() {
    pauseCommon();
    engine::timing().setTimeScale(0.0f);
    setCamNormal();
}

// A lighter stop: the play controls stay as they are, the enemy snapshot is not renewed and no
// screen is shown.
void GUIManager::click_Pause2() {
    progressionlinks::pauseMusic();
    BadLogic::pause = true;
    moveScreensToCamera();
    engine::timing().setTimeScale(0.0f);
    setCamNormal();
}

// Undoes click_Pause. In a two-player match the pause panel is not closed here.
void GUIManager::click_UnPause() {
    progressionlinks::tap();
    progressionlinks::resumeMusic();
    BadLogic::pause = false;
    engine::timing().setTimeScale(normalTimeScale());
    if (!TwoPlayerSolo && pauseGameScript) pauseGameScript->object().setActive(false);
    showPlayControls(true);
}

// ---- The end ----

void GUIManager::ratingThing() {
    auto& prefs = engine::prefs();
    engine::log::info("GOC is {} CC is {}", gameOverCounter, comparableCount);
    const bool rated = prefs.getString(SharedPreferences::rateUs, "") == "true";
    // With an interval of 2, a counter of 1 leaves 1 % 2 = 1, so the stored number goes up to 2;
    // the next match reads 2, shows the prompt and stores 1 again. The test for zero comes first
    // because a remainder by zero is undefined. Once the player has rated, the counter just grows.
    if (comparableCount <= 0 || gameOverCounter % comparableCount != 0 || rated) {
        prefs.setInt(SharedPreferences::gameOverCounter,
                     prefs.getInt(SharedPreferences::gameOverCounter, 0) + 1);
        prefs.flush();
        return;
    }
    show(ratePopup, true);
    prefs.setInt(SharedPreferences::gameOverCounter, 1);
    prefs.flush();
}

void GUIManager::OnRateusBtn() {
    progressionlinks::tap();
    // Nothing opened is nothing rated: the player is told, and the prompt stays.
    if (!StorePage::open()) {
        show(noLinkNotice, true);
        return;
    }
    engine::prefs().setString(SharedPreferences::rateUs, "true");
    engine::prefs().flush();
}

void GUIManager::OnCompleted() {
    ratingThing();
    stopMusic();
    BadLogic::pause = true;
    moveScreensToCamera();
    if (TwoPlayerSolo) {
        if (SoloModeManager::Instance) SoloModeManager::Instance->_OnEndGame("1");
    } else {
        if (endGameScript) {
            // Activated before it is filled, since EndGameScript hides its own object at the
            // start.
            endGameScript->object().setActive(true);
            endGameScript->onWin();
        }
        progressionlinks::checkMissions(true, RAMMode::nameMode, RAMMode::nameLevel);
        if (endMode) {
            if (!RAMMode::keyModeNext.empty()) {
                auto& prefs = engine::prefs();
                const std::string first = RAMMode::keyModeNext + "1";
                // Written only over 0, so a state already stored for that level survives. A
                // keyModeNext of "abc" gives the keys "abc1" and "abcunlocked".
                if (prefs.getInt(first, 0) == 0) prefs.setInt(first, 4);
                prefs.setInt(RAMMode::keyModeNext + "unlocked", 1);
                prefs.flush();
            }
            // Comes on top of the 10 coins paid by onWin, so the last level of a mode pays 35.
            CoinManager::addCoins(25);
            CoinManager::UpCoin();
        }
    }
    setCamNormal();
    advertlinks::showAtWin();
    engine::timing().setTimeScale(0.0f);
}

// Mirrors OnCompleted for a defeat. The life is spent inside _onLose, so a two-player match, which
// goes to SoloModeManager instead, costs none here.
void GUIManager::OnLose() {
    stopMusic();
    BadLogic::pause = true;
    moveScreensToCamera();
    if (TwoPlayerSolo) {
        if (SoloModeManager::Instance) SoloModeManager::Instance->_OnEndGame("2");
    } else {
        if (endGameScript) {
            endGameScript->object().setActive(true);
            endGameScript->_onLose(EndlessMode);
        }
        // A loss in a replayed level is not reported, whereas OnCompleted reports a win either
        // way.
        if (!RAMMode::replay) progressionlinks::checkMissions(false, RAMMode::nameMode, RAMMode::nameLevel);
    }
    advertlinks::showAtLoss();
    setCamNormal();
    engine::timing().setTimeScale(0.0f);
}

void GUIManager::revivePlayer() {
    if (endGameScript) endGameScript->object().setActive(false);
    // Has to be cleared for the match to be won afterwards: EnemiesManager::removeEnemy_ grants no
    // win while it is set.
    BadLogic::lose = false;
    BadLogic::pause = false;
    progressionlinks::playMatchMusic();
    engine::timing().setTimeScale(normalTimeScale());
    if (engine::SceneObject* player = engine::world().findWithTag("Player"))
        if (auto* health = player->getComponent<HealthScript>()) health->RevivePlayer();
}

// ---- Leaving ----

void GUIManager::reloadScene() {
    engine::SceneManager& scenes = engine::scenes();
    const int index = scenes.activeSceneIndex();
    // A negative index means that the scene has to be loaded by its name.
    if (index >= 0)
        scenes.load(index);
    else
        scenes.load(scenes.activeSceneName());
    // Read by onStart of the reloaded scene, which then skips the mission panel and clears the
    // flag.
    RAMMode::replayLevel = true;
}

void GUIManager::click_Restart() {
    progressionlinks::tap();
    // With no life left the restart turns into a return to the levels.
    if (progressionlinks::lives() <= 0) {
        click_ToLevels();
        return;
    }
    reloadScene();
    stopMusic();
}

void GUIManager::click_RestartOfPause() {
    progressionlinks::tap();
    // Remembers which button opened the popup; ClickOKBtnOfLooseLifePopup reads it to carry out
    // the action. Until then no life is spent and the scene stays.
    engine::prefs().setString("BtnName", "restart");
    show(LooseLifePopup, true);
}

void GUIManager::click_ToLevels() {
    progressionlinks::tap();
    stopMusic();
    // The fade lasts as long as the wait in delayLoad_ToLevel, so the scene changes when it is
    // done.
    if (fadeScript) fadeScript->loadOut(0.5f);
    startAction(delayLoad_ToLevel());
}

void GUIManager::click_ToLevelsOfPause() {
    progressionlinks::tap();
    engine::prefs().setString("BtnName", "toLevels");
    show(LooseLifePopup, true);
}

engine::Task GUIManager::delayLoad_ToLevel() {
    co_await WaitForRealSeconds(0.5f);
    auto& prefs = engine::prefs();
    // After a win the following level is opened here, as the player leaves without
    // click_NextLevel: mode "abc" and level "3" give the key "abc4". A state other than 0 is kept,
    // and the last level has no successor to open.
    if (BadLogic::win && !endMode) {
        const std::string next = RAMMode::nameMode + std::to_string(levelNumber(RAMMode::nameLevel) + 1);
        if (prefs.getInt(next, 0) == 0) prefs.setInt(next, 4);
    }
    prefs.setInt("ToLevel", 1);
    prefs.flush();
    loadMenu();
}

void GUIManager::ClickOKBtnOfLooseLifePopup() {
    progressionlinks::tap();
    // Paid before the lives are checked below: a player with one life left drops to 0, and a
    // restart then leads to the levels.
    DecreaseLifeOnPause();
    show(LooseLifePopup, false);
    const std::string action = engine::prefs().getString("BtnName", "");
    if (action == "restart") {
        if (progressionlinks::lives() <= 0) {
            click_ToLevels();
        } else {
            reloadScene();
        }
    } else if (action == "toLevels") {
        stopMusic();
        if (fadeScript) fadeScript->loadOut(0.5f);
        startAction(delayLoad_ToLevel());
    }
}

void GUIManager::hideLooseLifePopup() {
    progressionlinks::playSound(GameSound::Back);
    show(LooseLifePopup, false);
}

void GUIManager::DecreaseLifeOnPause() { progressionlinks::spendLife(1); }

void GUIManager::click_NextLevel() {
    progressionlinks::tap();
    // A quarter-second fade fits inside the half-second wait of delayLoadNext.
    if (fadeScript) fadeScript->loadOut(0.25f);
    startAction(delayLoadNext());
}

engine::Task GUIManager::delayLoadNext() {
    co_await WaitForRealSeconds(0.5f);
    auto& prefs = engine::prefs();
    // After the last level there is no next scene, so the unlock flag is saved and the menu
    // loaded.
    if (endMode) {
        prefs.setString(SharedPreferences::UnlockNxtShoot, "true");
        prefs.flush();
        loadMenu();
        co_return;
    }
    const int n = levelNumber(RAMMode::nameLevel) + 1;
    // The scene name has an underscore and the preference key below has none: mode "abc" after
    // level "3" gives scene "abc_4" and key "abc4".
    const std::string scene = RAMMode::nameMode + "_" + std::to_string(n);
    if (!engine::scenes().load(scene)) {
        // A level missing from the build: the main menu rather than a dead end.
        engine::log::error("the next level \"{}\" does not exist; back to the main menu", scene);
        loadMenu();
        co_return;
    }
    // Changed only after the load was accepted, so a missing scene leaves the current level name
    // in place.
    RAMMode::nameLevel = std::to_string(n);
    const std::string key = RAMMode::nameMode + std::to_string(n);
    const int state = prefs.getInt(key, 0);
    // A stored 0 becomes 4, and both count as a first play; any other value marks a replay, which
    // makes OnLose skip its mission report.
    if (state == 0) {
        prefs.setInt(key, 4);
        prefs.flush();
        RAMMode::replay = false;
    } else if (state == 4) {
        RAMMode::replay = false;
    } else {
        RAMMode::replay = true;
    }
}

void GUIManager::ToMainMenu() {
    stopMusic();
    // The fade of 0.15 seconds ends before the wait of 0.25 seconds in delay_loadTomenu.
    if (fadeScript) fadeScript->loadOut(0.15f);
    startAction(delay_loadTomenu());
}

engine::Task GUIManager::delay_loadTomenu() {
    co_await WaitForRealSeconds(0.25f);
    loadMenu();
}

// ---- Control layout ----

void GUIManager::setInfoJoy() {
    if (GUIScreenSpace::Instance) GUIScreenSpace::Instance->changeToLeft(!joystickIsLeft);
    // Just the button for the other side is shown: with the joystick on the left, that is
    // btnJoyRight.
    show(btnJoyLeft, !joystickIsLeft);
    show(btnJoyRight, joystickIsLeft);
}

void GUIManager::changeJoyToLeft() {
    progressionlinks::tap();
    // Already on this side: nothing is written to the preferences and the layout is left alone.
    if (joystickIsLeft) return;
    joystickIsLeft = true;
    engine::prefs().setInt("JOY_LEFT", 1);
    engine::prefs().flush();
    setInfoJoy();
}

void GUIManager::changeJoyToRight() {
    progressionlinks::tap();
    if (!joystickIsLeft) return;
    joystickIsLeft = false;
    engine::prefs().setInt("JOY_LEFT", 0);
    engine::prefs().flush();
    setInfoJoy();
}
