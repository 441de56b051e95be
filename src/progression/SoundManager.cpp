#include "progression/SoundManager.h"

#include "core/CoreState.h"
#include "engine/core/Engine.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

engine::InstanceSlot<SoundManager> SoundManager::Instance;

namespace {
// Its row in the table of process-wide state (core/CoreState.h).
CoreState::StartValue resetInstance{"SoundManager::Instance", SoundManager::Instance};

const engine::ComponentType<SoundManager> registration("SoundManager", [](auto& t) {
    t.field("Audio_Dame", &SoundManager::Audio_Dame)
        .field("Audio_Hit", &SoundManager::Audio_Hit)
        .field("clipHit", &SoundManager::clipHit)
        .field("clipDame", &SoundManager::clipDame)
        .field("clipDead_Player", &SoundManager::clipDead_Player)
        .op("playClipDame", &SoundManager::playClipDame)
        .op("playClipHit", &SoundManager::playClipHit)
        .op("playClip_Dead", &SoundManager::playClip_Dead);
});
}  // namespace

void SoundManager::onCreate() { object().setKeepAcrossLoads(true); }

void SoundManager::onStart() {
    // The newest one is the one the fighters reach; an older one kept from an earlier scene goes,
    // so scenes that each hold one do not pile them up.
    if (SoundManager* older = Instance.get(); older && older != this)
        engine::world().destroy(&older->object());
    Instance.claimLast(this);
    applySoundSwitch();
}

void SoundManager::onDestroy() { Instance.release(this); }

void SoundManager::playClipDame() {
    if (!Audio_Dame) return;
    Audio_Dame->stop();
    Audio_Dame->playOneShot(clipDame);
}

void SoundManager::playClipHit() {
    if (!Audio_Hit || Audio_Hit->isPlaying()) return;
    Audio_Hit->playOneShot(clipHit);
}

void SoundManager::playClip_Dead() {
    if (Audio_Dame) Audio_Dame->playOneShot(clipDead_Player);
}

void SoundManager::applySoundSwitch() {
    const bool off = engine::prefs().getInt("SOUND", 0) != 1;
    if (Audio_Dame) Audio_Dame->setMute(off);
    if (Audio_Hit) Audio_Hit->setMute(off);
}
