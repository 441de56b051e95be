#pragma once
// The match flow's side of combat's ports (combat/CombatPorts): each operation goes to the scene's
// controller through its `Instance` and is skipped when that controller is not there; the combat
// sounds go on to the progression's sound managers. Installed at process start; it keeps no state
// of its own, so with no match running every call is skipped.

#include "combat/CombatPorts.h"

class CombatPortsAdapter final : public CombatPorts {
public:
    bool modeBoxer() override;
    bool sceneModeBoxer() override;
    bool twoPlayerSolo() override;
    void slowOnHit() override;
    void slowOnDeath() override;
    void cameraRemoveTarget(int instanceId) override;
    void cameraSlowCam() override;
    bool cameraPlayerPosition(engine::Vec3& out) override;
    void enemyRemoved(engine::Vec3 position) override;
    void endlessNextEnemy(engine::Vec3 position) override;
    void showLoseBanner() override;
    void showGUIPlay() override;
    void onLose() override;

    void hitEffects(engine::Vec2 p) override;
    void smoke(engine::Vec2 p) override;
    void skillText(engine::Vec2 p, std::string_view text) override;
    void deathBursts(engine::Vec2 p, bool second) override;
    void blowLanded(engine::Vec2 p, float strength) override;

    void playClipDame() override;
    void playClipDead() override;
    void playSound(GameSound sound, float strength) override;
};
