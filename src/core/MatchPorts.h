#pragma once
// What the progression asks of the running match: the extra-time pop-up buys time, resumes play or
// gives the match up; the boosters resume play, fell the enemies and refill the health bar; the
// missions start the match and ask how long it took. Match flow and progression never include
// each other, so this interface sits below both: the match flow implements it
// (match/MatchPortsAdapter) and installs it at process start. Callers use the `matchlinks`
// functions, which skip the call when nothing is installed or no match is running.

#include "core/PortSlot.h"

class MatchPorts {
public:
    static constinit PortSlot<MatchPorts> slot;

    virtual ~MatchPorts() = default;

    virtual void addMatchTime(float seconds) = 0;  // GUIScreenSpace.timer += seconds
    virtual void resumeMatch() = 0;                // GUIManager.click_UnPause()
    virtual void loseMatch() = 0;                  // GUIManager.OnLose()
    virtual void startMatch() = 0;                 // GUIManager.SkipMission()

    // ---- Boosters ----
    virtual void snapshotEnemies() = 0;      // EnemiesManager.findeEnemies()
    virtual void killSnapshotEnemies() = 0;  // EnemiesManager.deleteAllEnemy()
    virtual void refillHealthBar() = 0;      // HealthBarControll.RefillTheHealth()
    /// PauseGameScript.setStateBlock: a flag per booster that is true when none of it is left.
    virtual void markEmptyBoosters(bool health, bool strength, bool kill) = 0;
    /// The booster store opened from the match was closed: play goes on unless the pause screen is up.
    virtual void boosterStoreClosed() = 0;

    // ---- Missions ----
    /// GUIScreenSpace.checkCompleteInSeconds: the match was decided within `seconds` of play.
    virtual bool completedWithin(float seconds) = 0;
};

namespace matchlinks {

void addMatchTime(float seconds);
void resumeMatch();
void loseMatch();
void startMatch();

void snapshotEnemies();
void killSnapshotEnemies();
void refillHealthBar();
void markEmptyBoosters(bool health, bool strength, bool kill);
void boosterStoreClosed();

/// False when no match is running.
bool completedWithin(float seconds);

}  // namespace matchlinks
