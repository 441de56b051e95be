/*
 * Forwards calls made through the MatchPorts interface to the controllers of the running match.
 * Each method looks its controller up anew through the Instance slot, so no pointer is kept from
 * one scene to the next.
 */
#include "match/MatchPortsAdapter.h"

#include "core/BadLogic.h"
#include "engine/core/SceneObject.h"
#include "match/EnemiesManager.h"
#include "match/GUIManager.h"
#include "match/GUIScreenSpace.h"
#include "match/HealthBarControll.h"
#include "match/PauseGameScript.h"

namespace {
MatchPortsAdapter adapter;
// The variable exists only for its initialiser, which installs the adapter during static
// initialisation. `adapter` must stay declared above it so that it is constructed first.
[[maybe_unused]] const bool installed = MatchPorts::slot.install(&adapter);
}  // namespace

void MatchPortsAdapter::addMatchTime(float seconds) {
    if (GUIScreenSpace* screen = GUIScreenSpace::Instance.get()) screen->timer += seconds;
}

void MatchPortsAdapter::resumeMatch() {
    if (GUIManager* manager = GUIManager::Instance.get()) manager->click_UnPause();
}

void MatchPortsAdapter::loseMatch() {
    if (GUIManager* manager = GUIManager::Instance.get()) manager->OnLose();
}

void MatchPortsAdapter::startMatch() {
    if (GUIManager* manager = GUIManager::Instance.get()) manager->SkipMission();
}

void MatchPortsAdapter::snapshotEnemies() {
    if (EnemiesManager* roster = EnemiesManager::Instance.get()) roster->findeEnemies();
}

void MatchPortsAdapter::killSnapshotEnemies() {
    if (EnemiesManager* roster = EnemiesManager::Instance.get()) roster->deleteAllEnemy();
}

void MatchPortsAdapter::refillHealthBar() {
    if (HealthBarControll* bar = HealthBarControll::Instance.get()) bar->RefillTheHealth();
}

// In the endless mode setStateBlock ignores these flags.
void MatchPortsAdapter::markEmptyBoosters(bool health, bool strength, bool kill) {
    if (PauseGameScript* pause = PauseGameScript::Instance.get())
        pause->setStateBlock(health, strength, kill);
}

void MatchPortsAdapter::boosterStoreClosed() {
    GUIManager* manager = GUIManager::Instance.get();
    // Unlike resumeMatch, this resumes only a match that is paused and undecided, so closing the
    // store over a win or lose screen does not restart play.
    if (!manager || BadLogic::win || BadLogic::lose || !BadLogic::pause) return;
    // Opened over the pause screen, the store gives the player back to it; opened from play (an
    // empty booster), play goes on.
    PauseGameScript* pause = manager->pauseGameScript.get();
    if (pause && pause->object().activeInHierarchy()) return;
    manager->click_UnPause();
}

bool MatchPortsAdapter::completedWithin(float seconds) {
    GUIScreenSpace* screen = GUIScreenSpace::Instance.get();
    // Without a display the answer is false, so a missing match never counts as completed in time.
    return screen && screen->checkCompleteInSeconds(seconds);
}
