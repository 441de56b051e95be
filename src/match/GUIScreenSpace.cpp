/*
 * Runs the on-screen side of a match, from the frozen opening to the result banner. onCreate hides
 * the play controls and resets the stored flags; once startCountReady is called, delayCountdown
 * counts down, has GUIManager release play and reveals the pause button and bars. From then on
 * onUpdate runs the clock and, when it is used up, has GUIManager pause, then opens the extra-time
 * pop-up or ends the match as lost. Preference strings carry state to the health bars and the
 * pause screen, so they must be written before those read them.
 */
#include "match/GUIScreenSpace.h"

#include "core/BadLogic.h"
#include "core/CoinManager.h"
#include "core/CoreState.h"
#include "core/ProgressionPorts.h"
#include "core/RealTimeWait.h"
#include "core/SharedPreferences.h"
#include "core/ShownNumber.h"
#include "engine/core/Engine.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "match/CountdownReadyEffect.h"
#include "match/GUIManager.h"
#include "match/RemoveText.h"
#include "match/SlowMotionScript.h"

#include <vector>

engine::InstanceSlot<GUIScreenSpace> GUIScreenSpace::Instance;

namespace {
// Its row in the table of process-wide state (core/CoreState.h).
CoreState::StartValue resetInstance{"GUIScreenSpace::Instance", GUIScreenSpace::Instance};

const engine::ComponentType<GUIScreenSpace> registration("GUIScreenSpace", [](auto& t) {
    t.field("twoPlayer", &GUIScreenSpace::twoPlayer)
        .field("txtTime", &GUIScreenSpace::txtTime)
        .field("txtCoin", &GUIScreenSpace::txtCoin)
        .field("timer", &GUIScreenSpace::timer)
        .field("timePlayed", &GUIScreenSpace::timePlayed)
        .field("countdownready", &GUIScreenSpace::countdownready)
        .field("panelWin_Lose", &GUIScreenSpace::panelWin_Lose)
        .field("GUIPlay", &GUIScreenSpace::GUIPlay)
        .field("btnPause", &GUIScreenSpace::btnPause)
        .field("btnBoosters", &GUIScreenSpace::btnBoosters)
        .field("CanvasPlayerSecond", &GUIScreenSpace::CanvasPlayerSecond)
        .field("endLessMode", &GUIScreenSpace::endLessMode)
        .field("canvasJoyLeft", &GUIScreenSpace::canvasJoyLeft)
        .field("canvasJoyRight", &GUIScreenSpace::canvasJoyRight)
        .field("Pause", &GUIScreenSpace::Pause)
        .field("HealthBar", &GUIScreenSpace::HealthBar)
        .field("HealthBarEnemy", &GUIScreenSpace::HealthBarEnemy)
        .field("ExtraTimePopup", &GUIScreenSpace::ExtraTimePopup)
        .op("clickPause", &GUIScreenSpace::clickPause)
        .op("ClickBoosters", &GUIScreenSpace::ClickBoosters)
        .op("startCountReady", &GUIScreenSpace::startCountReady)
        .op("changeToLeft", &GUIScreenSpace::changeToLeft)
        .op("setTextOnWin_Lose", &GUIScreenSpace::setTextOnWin_Lose)
        .op("setTextOnCompletedMode", &GUIScreenSpace::setTextOnCompletedMode);
});

// An unassigned object is skipped, so scenes that lack a control layout or a second player can run
// the same calls.
void show(const engine::Handle<engine::SceneObject>& o, bool shown) {
    if (o) o->setActive(shown);
}

// Without a panel nothing is shown, but callers that play a stinger still play it.
void banner(const engine::Handle<CountdownReadyEffect>& panel, const std::string& text) {
    if (!panel) return;
    panel->object().setActive(true);
    panel->setText(text);
}
}  // namespace

void GUIScreenSpace::onCreate() {
    Instance.claimFirst(this);
    // These assignments replace whatever the scene editor stored in the two clocks, so a match
    // begins with 80 seconds on the timer and none played.
    timer = 80.0f;
    timePlayed = 0.0f;
    endLessMode = false;
    setCoin(CoinManager::coin);
    show(GUIPlay, false);
    show(btnPause, false);
    show(HealthBar, false);
    show(HealthBarEnemy, false);
    show(btnBoosters, false);
    twoPlayer = static_cast<bool>(CanvasPlayerSecond);
    auto& prefs = engine::prefs();
    // The store outlives the scene, so the flags that onUpdate uses to tell a first expiry from a
    // later one must be cleared for the new match.
    prefs.setString("TimerPopup", "false");
    prefs.setString("SecondTime", "false");
    prefs.setString("OnlyCoinsBtn", "false");
    // A changed flag left at "true" by an earlier match would make a health bar draw that match's
    // damage on its first update.
    prefs.setInt(SharedPreferences::TotalDame1, 0);
    prefs.setString(SharedPreferences::DameChanged1, "false");
    prefs.setInt(SharedPreferences::TotalDame2, 0);
    prefs.setString(SharedPreferences::DameChanged2, "false");
}

void GUIScreenSpace::onStart() {
    endLessMode = false;
    if (twoPlayer) show(CanvasPlayerSecond, false);
    // If "GUI_" is not found, ExtraTimePopup keeps the value it had from the scene editor.
    if (engine::SceneObject* gui = engine::world().find("GUI_"))
        ExtraTimePopup = gui->findChild("ExtraTimePopup");
}

void GUIScreenSpace::onDestroy() { Instance.release(this); }

void GUIScreenSpace::startCountReady() {
    if (countdownready) countdownready->object().setActive(true);
    show(GUIPlay, true);
    if (twoPlayer) show(CanvasPlayerSecond, true);
    startAction(delayCountdown());
}

// Four steps of one second each put the start of play four seconds after the call. The waits use
// real time because the scene is still frozen, and a wait in game time would not advance.
engine::Task GUIScreenSpace::delayCountdown() {
    static constexpr const char* kSteps[] = {"3", "2", "1", "GO!"};
    for (const char* step : kSteps) {
        if (countdownready) countdownready->setText(step);
        co_await WaitForRealSeconds(1.0f);
    }
    std::vector<RemoveText*> markers;
    engine::world().findObjectsOfType(markers);
    for (RemoveText* marker : markers)
        marker->RemovetextNw();
    progressionlinks::playMatchMusic();
    if (SlowMotionScript::Instance) SlowMotionScript::Instance->camstart = false;
    if (countdownready) {
        if (countdownready->txtNumber) countdownready->txtNumber->object().setActive(false);
        countdownready->object().setActive(false);
    }
    if (GUIManager::Instance) GUIManager::Instance->offReady();
    show(btnPause, true);
    // Known only from here on: until this line endLessMode is false in an endless scene too, so
    // nothing earlier may rely on it.
    endLessMode = GUIManager::Instance && GUIManager::Instance->EndlessMode;
    // The booster buttons come before the player's bar, which finds the health booster (tag "b1")
    // to pulse when it is shown.
    if (!endLessMode) show(btnBoosters, true);
    show(HealthBar, true);
    if (!endLessMode) show(HealthBarEnemy, true);
}

void GUIScreenSpace::onUpdate() {
    // Applied on each frame, so it overrides a time scale set elsewhere. Clearing Pause does not
    // bring the old scale back; that has to be set separately.
    if (Pause) engine::timing().setTimeScale(0.0f);
    // Every change of the balance (kill rewards, the win bonus, bought time or boosters, replay
    // bonuses) shows at once; an unchanged balance makes no new text.
    if (txtCoin) showNumber(*txtCoin, CoinManager::coin);
    // The endless mode leaves before both clocks, so timePlayed stays at 0 there and txtTime is
    // free for another number.
    if (endLessMode) return;
    // Both clocks stand still while the match is decided, paused or waiting on the time pop-up.
    if (BadLogic::win || BadLogic::lose || BadLogic::pause || BadLogic::isTimerPopup) return;
    const float step = engine::timing().deltaTime();
    timer -= step;
    timePlayed += step;
    // The cast drops the fraction: 1.9 shows as 1 and 0.99 as 0, so the display normally reaches 0
    // on the frame the time counts as used up.
    setTextTime(static_cast<int>(timer));
    // Time runs out at 1.0 or less, not at zero. The timer has to be raised above 1 before the
    // clock resumes, or the next running frame expires again.
    if (timer > 1.0f) return;
    if (GUIManager::Instance) GUIManager::Instance->PauseOnTimerPopup();
    auto& prefs = engine::prefs();
    // The first expiry finds "false", stores "true" and opens the pop-up. A later one opens it
    // again with "OnlyCoinsBtn" set, unless "SecondTime" has become "true" by then; in that case
    // the match is lost and no pop-up appears.
    if (prefs.getString("TimerPopup", "") != "true") {
        prefs.setString("TimerPopup", "true");
    } else if (prefs.getString("SecondTime", "") == "true") {
        if (GUIManager::Instance) GUIManager::Instance->OnLose();
        return;
    } else {
        prefs.setString("OnlyCoinsBtn", "true");
    }
    show(ExtraTimePopup, true);
}

void GUIScreenSpace::setTextTime(int value) {
    if (txtTime) showNumber(*txtTime, value);
}

void GUIScreenSpace::setCoin(int value) {
    if (txtCoin) showNumber(*txtCoin, value);
}

// Each banner of a match's end also plays its stinger, which takes over from the match music.
void GUIScreenSpace::setTextOnWin() {
    banner(panelWin_Lose, "WIN!");
    progressionlinks::playStinger(MusicStinger::Win);
}

void GUIScreenSpace::setTextOnLose() {
    banner(panelWin_Lose, "LOSE!");
    progressionlinks::playStinger(MusicStinger::Lose);
}

void GUIScreenSpace::setTextSoloMode(const std::string& n) {
    banner(panelWin_Lose, "Player " + n + " win !");
    progressionlinks::playStinger(MusicStinger::Win);
}

void GUIScreenSpace::setTextOnWin_Lose(const std::string& text) {
    banner(panelWin_Lose, text);
    progressionlinks::playStinger(MusicStinger::StoryCompleted);  // shown when a story is completed
}

// Changes the banner text only; unlike the other banner methods it leaves the music alone.
void GUIScreenSpace::setTextOnCompletedMode(const std::string& text) { banner(panelWin_Lose, text); }

void GUIScreenSpace::clickPause() {
    if (GUIManager::Instance) GUIManager::Instance->click_Pause();
    progressionlinks::tap();
}

void GUIScreenSpace::ClickBoosters() {
    // Must be stored before click_Pause, because HidePauseScreenBtns reads and clears it as the
    // pause screen is enabled.
    engine::prefs().setString("FromBoostersBtn", "true");
    if (GUIManager::Instance) GUIManager::Instance->click_Pause();
}

void GUIScreenSpace::changeToLeft(bool state) {
    // The left layout stands for both: without it the right one is not touched either.
    if (!canvasJoyLeft) return;
    show(canvasJoyLeft, state);
    show(canvasJoyRight, !state);
}

// The limit itself still counts as in time: 30.0 seconds played passes a limit of 30.
bool GUIScreenSpace::checkCompleteInSeconds(float seconds) const { return timePlayed <= seconds; }
