#pragma once
// The few places where combat reaches outside itself, as the operations the rules call: the match
// flow and the sounds through combat's own ports (CombatPorts; skipped, or "no", when nothing is
// installed or the controller is not in the scene), the input axes and the device.

#include "core/GameSound.h"
#include "engine/core/Math.h"

#include <string_view>

namespace combatlinks {

// ---- Match flow ----
bool modeBoxer();      // GUIManager.modeBoxer of the running match
bool twoPlayerSolo();  // GUIManager.TwoPlayerSolo
void slowOnHit();      // SlowMotionScript._SlowOnHit()
void slowOnDeath();    // SlowMotionScript._slowOnDeath()
void playClipDame();   // SoundManager.playClipDame()
void playClipDead();
void playSound(GameSound sound, float strength = 1.0f);  // SoundManager.playSound(sound, strength) //
                                                         // SoundManager.playClip_Dead()
void hitEffects(engine::Vec2 p);  // HiAManScript.play(P), then HitCircleManager.playHit(P)
void smoke(engine::Vec2 p);       // HitSmokeManager.playEffect(P)
void skillText(engine::Vec2 p, std::string_view text);  // SkillTextManager.playEffect(P, text)
void deathBursts(engine::Vec2 p, bool second);          // HitCircleBMan (first) / HitBMan (second) pool
void blowLanded(engine::Vec2 p, float strength);        // the screen shake of heavy blows
void cameraRemoveTarget(int instanceId);                // CameraScript._RemoveTarger(id)
void cameraSlowCam();                                   // CameraScript.slowCam()
bool cameraPlayerPosition(engine::Vec3& out);           // position of CameraScript.player
void enemyRemoved(engine::Vec3 position);               // EnemiesManager.removeEnemy_(position)
void endlessNextEnemy(engine::Vec3 position);           // EndlessModeManager._GetEnemy(position)
void showLoseBanner();  // setTextSoloMode("2") or setTextOnLose(); hide btnPause
void showGUIPlay();     // show GUIScreenSpace.GUIPlay
void onLose();          // GUIManager.OnLose()
/// GUIManager.modeBoxer of the scene's GUIManager, also while it has not registered yet (the parts
/// of a scene's fighters are created before a GUIManager that comes later in the scene).
bool sceneModeBoxer();

// ---- Input ----
float axis(std::string_view name);  // a named steering axis in [-1, 1]

// ---- Device ----
void vibrate();

}  // namespace combatlinks
