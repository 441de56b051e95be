/*
 * Plays a source's sounds by starting voices on the current audio backend and keeping their ids in
 * a fixed array of slots. Slot 0 belongs to play(), and the other slots to one-shots, which
 * startOneShot hands out. Sounds from a cue first make room under the cue's cap, then start, then
 * are noted with their new id. The paused flag covers the whole source, so pause, unPause and stop
 * go through every slot.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/Audio.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

namespace {
// onEnable adds a source; onDisable and the destructor take it out, so no pointer to a destroyed
// source stays behind.
ActiveSet<AudioSource> activeSources;

const ComponentType<AudioSource> registration("AudioSource", [](auto& t) {
    registerEnum<AudioBus>({{"Effects", AudioBus::Effects}, {"Music", AudioBus::Music}});
    t.field("clip", &AudioSource::clip)
        .field("cue", &AudioSource::cue)
        .field("bus", &AudioSource::bus)
        .field("pitch", &AudioSource::pitch)
        .field("loop", &AudioSource::loop)
        .field("mute", &AudioSource::mute)
        .field("volume", &AudioSource::volume)
        .field("playOnEnable", &AudioSource::playOnEnable)
        .op("play", &AudioSource::play)
        .op("stop", &AudioSource::stop)
        .op("pause", &AudioSource::pause);
});
}  // namespace

// Stops the voices too, since a looping one would otherwise play on with nobody holding its id.
AudioSource::~AudioSource() {
    activeSources.erase(activeSlot_);
    for (Voice& v : voices_)
        stopVoice(v);
}

const ActiveSet<AudioSource>& AudioSource::active() { return activeSources; }

// Both the source's volume and the scale are held to 0..1 before multiplying: volume 0.5, scale
// 0.8, bus 0.5 and master 1 give 0.2, and a scale of 1.5 counts as 1.
float AudioSource::effectiveVolume(float volumeScale) const {
    if (mute) return 0.0f;
    return clamp01(volume) * clamp01(volumeScale) * Audio::busVolume(bus) * Audio::masterVolume();
}

void AudioSource::stopVoice(Voice& v) {
    if (v.id >= 0) Audio::backend().stop(v.id);
    v.id = -1;
}

void AudioSource::play() {
    if (paused_) {
        unPause();
        // If the main voice is still alive, resuming was all that was asked. Otherwise, as when
        // only one-shots were paused, the main sound starts from its beginning.
        if (voices_[0].id >= 0 && Audio::backend().isPlaying(voices_[0].id)) return;
    }
    // Comes before the enabled check, so the old main voice ends even when no new one may start.
    stopVoice(voices_[0]);
    if (!isActiveAndEnabled()) return;
    if (!clip && cue) {
        // A cue's variant as the main clip: its spread applies, and so does its cap.
        SoundCue::Pick pick = cue->pick(1.0f, Audio::random());
        if (!pick.clip) return;
        Audio::makeRoomFor(*cue);
        voices_[0].volumeScale = pick.volume;
        voices_[0].id = Audio::backend().play(*pick.clip, loop, effectiveVolume(pick.volume), pitch * pick.pitch);
        Audio::noteVoice(*cue, voices_[0].id);
        return;
    }
    if (!clip) return;
    voices_[0].volumeScale = 1.0f;
    voices_[0].id = Audio::backend().play(clip, loop, effectiveVolume(1.0f), pitch);
}

void AudioSource::pause() {
    if (paused_) return;
    paused_ = true;
    for (Voice& v : voices_)
        if (v.id >= 0) Audio::backend().pause(v.id);
}

void AudioSource::unPause() {
    if (!paused_) return;
    paused_ = false;
    for (Voice& v : voices_)
        if (v.id >= 0) Audio::backend().resume(v.id);
}

// Clearing the pause makes the next play() start afresh, and keeps later one-shots from starting
// paused.
void AudioSource::stop() {
    for (Voice& v : voices_)
        stopVoice(v);
    paused_ = false;
}

void AudioSource::playOneShot(const AudioClipPtr& oneShot, float volumeScale, float pitchScale) {
    startOneShot(oneShot, volumeScale, pitchScale);
}

void AudioSource::playOneShot() {
    if (!clip && cue)
        playCue(*cue);
    else
        playOneShot(clip);
}

void AudioSource::playCue(const SoundCue& oneCue, float strength) {
    // Tested before picking, so a disabled source does not make an older voice of the cue give way
    // for a sound that will not start.
    if (!isActiveAndEnabled()) return;
    SoundCue::Pick pick = oneCue.pick(strength, Audio::random());
    if (!pick.clip) return;
    Audio::makeRoomFor(oneCue);
    Audio::noteVoice(oneCue, startOneShot(*pick.clip, pick.volume, pick.pitch));
}

int AudioSource::startOneShot(const AudioClipPtr& oneShot, float volumeScale, float pitchScale) {
    if (!oneShot || !isActiveAndEnabled()) return -1;
    // A free slot if there is one, else the oldest one-shot gives way.
    int slot = -1;
    // Starts at 1 because slot 0 is kept for the main sound. A paused voice has not ended, so its
    // slot is not free.
    for (int i = 1; i < kMaxVoices; ++i)
        if (voices_[i].id < 0 || !Audio::backend().isPlaying(voices_[i].id)) {
            slot = i;
            break;
        }
    if (slot < 0) {
        slot = nextOneShot_;
        // Takes slots over in turn, 1 to 7 and then 1 again, and moves on only when no slot was
        // free.
        nextOneShot_ = nextOneShot_ + 1 < kMaxVoices ? nextOneShot_ + 1 : 1;
    }
    stopVoice(voices_[slot]);
    voices_[slot].volumeScale = volumeScale;
    voices_[slot].id = Audio::backend().play(oneShot, false, effectiveVolume(volumeScale), pitch * pitchScale);
    // A one-shot started on a paused source waits with the others until unPause resumes them.
    if (paused_ && voices_[slot].id >= 0) Audio::backend().pause(voices_[slot].id);
    return voices_[slot].id;
}

bool AudioSource::isPlaying() const {
    if (paused_) return false;
    for (const Voice& v : voices_)
        if (v.id >= 0 && Audio::backend().isPlaying(v.id)) return true;
    return false;
}

void AudioSource::onEnable() {
    activeSources.insert(this, activeSlot_);
    if (playOnEnable) play();
}

void AudioSource::onDisable() {
    activeSources.erase(activeSlot_);
    stop();
}

}  // namespace engine
