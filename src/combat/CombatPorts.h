#pragma once
// Everything combat asks of the game around it: the running match's controllers (slow motion, the
// camera, the roster, the endless spawner, the display, the effect pools and hit texts) and the
// combat sounds. Combat owns this interface and never includes the modules that answer it: the
// match flow implements it (match/CombatPortsAdapter) and installs it at process start; combat
// tests plug in a recorder. Combat code calls it through the `combatlinks` functions, which skip
// the call (or answer "no") when nothing is installed.

#include "core/GameSound.h"
#include "core/PortSlot.h"
#include "engine/core/Math.h"

#include <string_view>

class CombatPorts {
public:
    static constinit PortSlot<CombatPorts> slot;

    virtual ~CombatPorts() = default;

    // ---- The running match ----
    /// The running match is a boxer match (its registered GUIManager says so).
    virtual bool modeBoxer() = 0;
    /// The scene is a boxer scene, also while its GUIManager has not registered yet (the parts of a
    /// scene's fighters are created before a GUIManager that comes later in the scene).
    virtual bool sceneModeBoxer() = 0;
    /// The running match is a two-player match.
    virtual bool twoPlayerSolo() = 0;
    /// A hit or a death slows the game down.
    virtual void slowOnHit() = 0;
    virtual void slowOnDeath() = 0;
    /// The camera lets go of a fallen fighter, zooms for slow motion, and says where it follows the
    /// player (false when it follows nobody).
    virtual void cameraRemoveTarget(int instanceId) = 0;
    virtual void cameraSlowCam() = 0;
    virtual bool cameraPlayerPosition(engine::Vec3& out) = 0;
    /// A fallen enemy leaves the roster (and pays); in the endless mode the next one comes.
    virtual void enemyRemoved(engine::Vec3 position) = 0;
    virtual void endlessNextEnemy(engine::Vec3 position) = 0;
    /// The player fell: the lose banner (or the two-player winner), the end of the match.
    virtual void showLoseBanner() = 0;
    virtual void showGUIPlay() = 0;
    virtual void onLose() = 0;

    // ---- Effects and texts at a world point ----
    virtual void hitEffects(engine::Vec2 p) = 0;
    virtual void smoke(engine::Vec2 p) = 0;
    virtual void skillText(engine::Vec2 p, std::string_view text) = 0;
    /// The first (`second` false) or second burst of a death.
    virtual void deathBursts(engine::Vec2 p, bool second) = 0;
    /// A blow landed at `p` with `strength` 0..1 (the one its sound is played with): heavy blows
    /// shake the screen.
    virtual void blowLanded(engine::Vec2 p, float strength) = 0;

    // ---- Sounds ----
    virtual void playClipDame() = 0;
    virtual void playClipDead() = 0;
    /// A blow's or a weapon's sound (`strength` 0..1 for blows).
    virtual void playSound(GameSound sound, float strength) = 0;
};
