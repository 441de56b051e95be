/*
 * Turns combat's calls into calls on the match controllers, looking each one up again on every
 * call, so no pointer to a controller is kept between calls. Most operations are a null test and
 * one forward, but a few combine several controllers: a death slows time and also shakes the
 * camera, and a hit plays two separate effects. Queries answer false when their controller is
 * absent, so callers can't tell that from a real false.
 */
#include "match/CombatPortsAdapter.h"

#include "core/ProgressionPorts.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "match/CameraScript.h"
#include "match/CreateObjectPooling.h"
#include "match/EndlessModeManager.h"
#include "match/EnemiesManager.h"
#include "match/GUIManager.h"
#include "match/GUIScreenSpace.h"
#include "match/HiAManScript.h"
#include "match/HitBMan.h"
#include "match/HitCircleBMan.h"
#include "match/HitCircleManager.h"
#include "match/HitSmokeManager.h"
#include "match/SkillTextManager.h"
#include "match/SlowMotionScript.h"

#include <string>

namespace {
CombatPortsAdapter adapter;
// The constant exists so that install runs during static initialisation. It must stay below
// adapter, since objects in one source file are initialised in the order they are written.
[[maybe_unused]] const bool installed = CombatPorts::slot.install(&adapter);
}  // namespace

bool CombatPortsAdapter::modeBoxer() { return GUIManager::Instance && GUIManager::Instance->modeBoxer; }

// Unlike modeBoxer, this searches the world when GUIManager::Instance is not set, so it can still
// find the mode where modeBoxer would answer false.
bool CombatPortsAdapter::sceneModeBoxer() {
    if (GUIManager::Instance) return GUIManager::Instance->modeBoxer;
    const GUIManager* manager = engine::world().findObjectOfType<GUIManager>(true);
    return manager && manager->modeBoxer;
}

bool CombatPortsAdapter::twoPlayerSolo() {
    return GUIManager::Instance && GUIManager::Instance->TwoPlayerSolo;
}

void CombatPortsAdapter::slowOnHit() {
    if (SlowMotionScript* s = SlowMotionScript::Instance.get()) s->_SlowOnHit();
}

void CombatPortsAdapter::slowOnDeath() {
    if (SlowMotionScript* s = SlowMotionScript::Instance.get()) s->_slowOnDeath();
    // The strongest shake in the 0..1 range. It is tested apart from the slow motion, so either
    // one works without the other.
    if (CameraScript* c = CameraScript::Instance.get()) c->shake(1.0f);
}

void CombatPortsAdapter::cameraRemoveTarget(int instanceId) {
    if (CameraScript* c = CameraScript::Instance.get()) c->_RemoveTarger(instanceId);
}

void CombatPortsAdapter::cameraSlowCam() {
    if (CameraScript* c = CameraScript::Instance.get()) c->slowCam();
}

// `out` is written only when the result is true; on false the caller's value is left as it was.
bool CombatPortsAdapter::cameraPlayerPosition(engine::Vec3& out) {
    CameraScript* c = CameraScript::Instance.get();
    engine::SceneObject* player = c ? c->player.get() : nullptr;
    if (!player) return false;
    out = player->transform().position();
    return true;
}

void CombatPortsAdapter::enemyRemoved(engine::Vec3 position) {
    if (EnemiesManager* m = EnemiesManager::Instance.get()) m->removeEnemy_(position);
}

void CombatPortsAdapter::endlessNextEnemy(engine::Vec3 position) {
    if (EndlessModeManager* m = EndlessModeManager::Instance_.get()) m->_GetEnemy(position);
}

void CombatPortsAdapter::showLoseBanner() {
    GUIScreenSpace* screen = GUIScreenSpace::Instance.get();
    if (!screen) return;
    if (twoPlayerSolo())
        screen->setTextSoloMode("2");
    else
        screen->setTextOnLose();
    // Reached after either text, so the pause button is hidden in both modes.
    if (engine::SceneObject* button = screen->btnPause.get()) button->setActive(false);
}

void CombatPortsAdapter::showGUIPlay() {
    GUIScreenSpace* screen = GUIScreenSpace::Instance.get();
    if (engine::SceneObject* play = screen ? screen->GUIPlay.get() : nullptr) play->setActive(true);
}

void CombatPortsAdapter::onLose() {
    if (GUIManager* m = GUIManager::Instance.get()) m->OnLose();
}

void CombatPortsAdapter::hitEffects(engine::Vec2 p) {
    if (HiAManScript* m = HiAManScript::Instance.get()) m->play(engine::Vec3{p});
    if (HitCircleManager* m = HitCircleManager::Instance.get()) m->playHit(engine::Vec3{p});
}

void CombatPortsAdapter::smoke(engine::Vec2 p) {
    if (HitSmokeManager* m = HitSmokeManager::Instance.get()) m->playEffect(engine::Vec3{p});
}

void CombatPortsAdapter::skillText(engine::Vec2 p, std::string_view text) {
    // The manager takes a string; hit texts are short enough to stay in the string's own buffer.
    if (SkillTextManager* m = SkillTextManager::Instance.get())
        m->playEffect(engine::Vec3{p}, std::string(text));
}

// `second` picks the pool, HitCircleBMan's for false and HitBMan's for true, so one call shows at
// most one burst and showing both takes two calls. If all copies of the chosen pool are active,
// _ChooseEffect shows nothing.
void CombatPortsAdapter::deathBursts(engine::Vec2 p, bool second) {
    CreateObjectPooling* pool = nullptr;
    if (!second) {
        if (HitCircleBMan* m = HitCircleBMan::Instance.get()) pool = m->ob.get();
    } else if (HitBMan* m = HitBMan::Instance.get()) {
        pool = m->ob.get();
    }
    if (pool) pool->_ChooseEffect(engine::Vec3{p});
}

void CombatPortsAdapter::blowLanded(engine::Vec2, float strength) {
    // A strength equal to the threshold still counts as heavy; weaker blows leave the camera
    // still.
    if (strength < ScreenShake::kHeavyBlow) return;
    // A blow of strength 1 shakes by 0.35 + 0.4 = 0.75, which stays below the 1.0 of a death.
    if (CameraScript* c = CameraScript::Instance.get()) c->shake(0.35f + 0.4f * strength);
}

// The sound calls go through progressionlinks and need no controller's Instance here.
void CombatPortsAdapter::playClipDame() { progressionlinks::playDamage(); }

void CombatPortsAdapter::playClipDead() { progressionlinks::playDeath(); }

void CombatPortsAdapter::playSound(GameSound sound, float strength) {
    progressionlinks::playSound(sound, strength);
}
