#pragma once
// The match flow's side of core/MatchPorts: the running match's display, GUIManager, roster, health
// bar and pause screen, each call skipped when that controller is not there. Installed at process
// start.

#include "core/MatchPorts.h"

class MatchPortsAdapter final : public MatchPorts {
public:
    void addMatchTime(float seconds) override;
    void resumeMatch() override;
    void loseMatch() override;
    void startMatch() override;

    void snapshotEnemies() override;
    void killSnapshotEnemies() override;
    void refillHealthBar() override;
    void markEmptyBoosters(bool health, bool strength, bool kill) override;
    void boosterStoreClosed() override;

    bool completedWithin(float seconds) override;
};
