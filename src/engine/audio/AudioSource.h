#pragma once
// A sound source on a scene object. play() plays `clip` from the start (or resumes it after
// pause()), looping when `loop` is set; playOneShot(clip) plays a clip once beside it, without
// touching `clip` (several may overlap); stop() ends everything the source plays. `mute` silences
// the source without stopping it (it goes on "playing" silently), and `volume` (0..1) times the
// master volume (Audio.h) is its loudness; both take effect at once.
//
// A source may name a sound cue (SoundCue.h) instead of a clip: play() and playOneShot() then pick
// one of its variants with its spread of pitch and loudness; playCue(cue, strength) plays any cue
// once, louder for a stronger blow, within the cue's cap on voices. `bus` says which volume of the
// options scales it (music or effects).
//
// isPlaying() is true while the main clip or any one-shot of the source sounds (paused: false).
// Hiding the object or switching the source off stops it; `playOnEnable` plays `clip` whenever the
// source becomes active. Audio runs in real time: the time scale does not slow it.

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundCue.h"
#include "engine/core/ActiveSet.h"
#include "engine/core/Component.h"

#include <array>

namespace engine {

class AudioSource : public Component {
public:
    AudioClipPtr clip;          // the main clip
    bool loop = false;          // the main clip starts again at its end
    bool mute = false;          // silent, still playing
    float volume = 1.0f;        // 0..1
    bool playOnEnable = false;  // play `clip` when the source becomes active
    float pitch = 1.0f;         // speed of the main clip (1: as recorded)
    SoundCuePtr cue;            // when set (and no clip), what play() and playOneShot() sound
    AudioBus bus = AudioBus::Effects;

    ~AudioSource() override;

    void play();
    void pause();
    /// Resumes a paused source (play() does the same).
    void unPause();
    void stop();
    /// Plays `oneShot` once, at `volumeScale` times the source's volume; does nothing for nullptr.
    void playOneShot(const AudioClipPtr& oneShot, float volumeScale = 1.0f, float pitchScale = 1.0f);
    /// Plays the source's own sound once: a variant of its cue, else its clip.
    void playOneShot();
    /// Plays a variant of `cue` once, for a blow of `strength` (0..1; 1 is the cue's full volume).
    void playCue(const SoundCue& cue, float strength = 1.0f);

    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    void setMute(bool value) { mute = value; }
    bool getMute() const { return mute; }

    void onEnable() override;
    void onDisable() override;

    /// The enabled sources of shown objects (for the audio module).
    static const ActiveSet<AudioSource>& active();

    // ---- For the audio module ----
    static constexpr int kMaxVoices = 8;  // the main clip and up to seven overlapping one-shots
    struct Voice {
        int id = -1;  // the backend's voice, -1: none
        float volumeScale = 1.0f;
    };
    const std::array<Voice, kMaxVoices>& voices() const { return voices_; }
    /// The loudness the backend should use now (mute, volume and the master volume applied).
    float effectiveVolume(float volumeScale) const;

private:
    void stopVoice(Voice& v);
    int startOneShot(const AudioClipPtr& oneShot, float volumeScale, float pitchScale);

    std::array<Voice, kMaxVoices> voices_;  // [0] is the main clip
    int nextOneShot_ = 1;
    bool paused_ = false;
    int activeSlot_ = -1;
};

}  // namespace engine
