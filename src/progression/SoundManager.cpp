/*
 * Plays the fight sounds through four audio sources and stays alive across scene loads. On start
 * the newest manager replaces an older one, looks up a cue for each GameSound and applies the
 * stored sound switch. playSound picks the source by the kind of sound, while damage, hit and
 * death have their own methods, which fall back to a clip when their cue is not set.
 */
#include "progression/SoundManager.h"

#include "core/CoreState.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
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
        .field("Audio_Blow", &SoundManager::Audio_Blow)
        .field("Audio_Fx", &SoundManager::Audio_Fx)
        .field("cueHit", &SoundManager::cueHit)
        .field("cueDame", &SoundManager::cueDame)
        .field("cueDead", &SoundManager::cueDead)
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
    // Relies on the GameSound values running from 0 to kSounds - 1, as they index cues_; a missing
    // cue stays null and playSound skips it.
    for (int i = 0; i < kSounds; ++i) {
        const char* name = cueName(static_cast<GameSound>(i));
        cues_[i] = engine::SoundBank::shared().find(name);
        if (!cues_[i]) engine::log::warning("SoundManager: the sound cue \"{}\" is missing", name);
    }
    applySoundSwitch();
}

void SoundManager::playSound(GameSound sound, float strength) {
    const int index = static_cast<int>(sound);
    if (index < 0 || index >= kSounds || !cues_[index]) return;
    // The order of the enum decides: values up to BlowSpikes go to Audio_Blow, later ones to
    // Audio_Fx, so a new blow sound must not come after BlowSpikes.
    const bool blow = sound <= GameSound::BlowSpikes;
    engine::AudioSource* source = blow ? Audio_Blow.get() : Audio_Fx.get();
    if (source) source->playCue(*cues_[index], strength);
}

namespace {
// The cue when there is one (a variant each time), else the clip.
void playOnce(engine::AudioSource& source, const engine::SoundCuePtr& cue, const engine::AudioClipPtr& clip) {
    if (cue)
        source.playCue(*cue);
    else
        source.playOneShot(clip);
}
}  // namespace

void SoundManager::onDestroy() { Instance.release(this); }

void SoundManager::playClipDame() {
    if (!Audio_Dame) return;
    // A new damage sound cuts off the one before it.
    Audio_Dame->stop();
    playOnce(*Audio_Dame, cueDame, clipDame);
}

void SoundManager::playClipHit() {
    // Here the running sound wins: a hit that lands while it plays adds nothing.
    if (!Audio_Hit || Audio_Hit->isPlaying()) return;
    playOnce(*Audio_Hit, cueHit, clipHit);
}

void SoundManager::playClip_Dead() {
    // Shares the damage source but does not stop it first.
    if (Audio_Dame) playOnce(*Audio_Dame, cueDead, clipDead_Player);
}

void SoundManager::applySoundSwitch() {
    // A preference that was not set reads as 0 and mutes; only 1 turns the sound on. The sources
    // are not updated by a later change of the preference until this runs again.
    const bool off = engine::prefs().getInt("SOUND", 0) != 1;
    if (Audio_Dame) Audio_Dame->setMute(off);
    if (Audio_Hit) Audio_Hit->setMute(off);
    if (Audio_Blow) Audio_Blow->setMute(off);
    if (Audio_Fx) Audio_Fx->setMute(off);
}
