#pragma once
// The progression's side of core/ProgressionPorts: the lives keeper's static operations, and the
// story selection, mission manager, booster manager, tap sound, music and sound managers of the
// scene (each call skipped when that object is not there). Installed at process start.

#include "core/ProgressionPorts.h"

class ProgressionPortsAdapter final : public ProgressionPorts {
public:
    int lives() override;
    void spendLife(int count) override;
    std::string storyTitle(const std::string& storyKey) override;
    void checkMissions(bool won, const std::string& story, const std::string& level) override;
    void useBooster(int index) override;
    void readyBoosterTutorial(int index) override;
    void unreadyBoosterTutorial(int index) override;

    void tap() override;
    void playMenuMusic() override;
    void playMatchMusic() override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    void playCountdown() override;
    void applySoundSwitches() override;
    void playHit() override;
    void playDamage() override;
    void playDeath() override;
    void playSound(GameSound sound, float strength) override;
    void playStinger(MusicStinger stinger) override;
};
