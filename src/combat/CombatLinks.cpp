/*
 * Forwards combat's calls to whatever adapter sits in the port slot, so the rules never test for
 * one themselves. Without an adapter, actions are skipped and questions answer false. The input
 * axis and the vibration bypass the slot and go straight to the engine.
 */
#include "combat/CombatLinks.h"

#include "combat/CombatPorts.h"
#include "core/CoreState.h"
#include "engine/input/Input.h"

#if __has_include("engine/platform/Device.h")
#include "engine/platform/Device.h"
// Defined only when the device header exists, so a build without it still compiles and `vibrate`
// becomes an empty function.
#define LIMBFALL_COMBAT_HAS_DEVICE 1
#endif

// Constant-initialised, so the slot is ready before any dynamic initialiser of another source file
// can install an adapter in it.
constinit PortSlot<CombatPorts> CombatPorts::slot;

namespace {
// Its row in the table of process-wide state (core/CoreState.h): back to the installed adapter.
CoreState::ResetBy resetSlot{"CombatPorts::slot", [] { CombatPorts::slot.reset(); }};
}  // namespace

namespace combatlinks {

namespace {
// Asked anew on each call rather than kept, so an adapter that is swapped or reset takes effect at
// the next call.
CombatPorts* ports() { return CombatPorts::slot.get(); }
}  // namespace

bool modeBoxer() { return ports() && ports()->modeBoxer(); }
// Unlike `modeBoxer`, this can be asked while a scene's fighters are still being created, before
// its GUIManager has registered.
bool sceneModeBoxer() { return ports() && ports()->sceneModeBoxer(); }
bool twoPlayerSolo() { return ports() && ports()->twoPlayerSolo(); }

void slowOnHit() {
    if (CombatPorts* p = ports()) p->slowOnHit();
}
void slowOnDeath() {
    if (CombatPorts* p = ports()) p->slowOnDeath();
}
void playClipDame() {
    if (CombatPorts* p = ports()) p->playClipDame();
}
void playSound(GameSound sound, float strength) {
    if (CombatPorts* p = ports()) p->playSound(sound, strength);
}
void playClipDead() {
    if (CombatPorts* p = ports()) p->playClipDead();
}
void hitEffects(engine::Vec2 p) {
    if (CombatPorts* c = ports()) c->hitEffects(p);
}
void smoke(engine::Vec2 p) {
    if (CombatPorts* c = ports()) c->smoke(p);
}
void skillText(engine::Vec2 p, std::string_view text) {
    if (CombatPorts* c = ports()) c->skillText(p, text);
}
void deathBursts(engine::Vec2 p, bool second) {
    if (CombatPorts* c = ports()) c->deathBursts(p, second);
}

void blowLanded(engine::Vec2 p, float strength) {
    if (CombatPorts* c = ports()) c->blowLanded(p, strength);
}
void cameraRemoveTarget(int instanceId) {
    if (CombatPorts* p = ports()) p->cameraRemoveTarget(instanceId);
}
void cameraSlowCam() {
    if (CombatPorts* p = ports()) p->cameraSlowCam();
}
// With no adapter `out` is left unwritten, so callers must check the result before they use the
// position.
bool cameraPlayerPosition(engine::Vec3& out) { return ports() && ports()->cameraPlayerPosition(out); }
void enemyRemoved(engine::Vec3 position) {
    if (CombatPorts* p = ports()) p->enemyRemoved(position);
}
void endlessNextEnemy(engine::Vec3 position) {
    if (CombatPorts* p = ports()) p->endlessNextEnemy(position);
}
void showLoseBanner() {
    if (CombatPorts* p = ports()) p->showLoseBanner();
}
void showGUIPlay() {
    if (CombatPorts* p = ports()) p->showGUIPlay();
}
void onLose() {
    if (CombatPorts* p = ports()) p->onLose();
}

float axis(std::string_view name) { return engine::Input::getAxis(name); }

void vibrate() {
#ifdef LIMBFALL_COMBAT_HAS_DEVICE
    engine::Device::vibrate();
#endif
}

}  // namespace combatlinks
