#pragma once
// A sound source on a scene object. play() plays `clip` from the start (or resumes it after
// pause()), looping when `loop` is set; playOneShot(clip) plays a clip once beside it, without
// touching `clip` (several may overlap); stop() ends everything the source plays. `mute` silences
// the source without stopping it (it goes on "playing" silently), and `volume` (0..1) times the
// master volume (Audio.h) is its loudness; both take effect at once.
//
// isPlaying() is true while the main clip or any one-shot of the source sounds (paused: false).
// Hiding the object or switching the source off stops it; `playOnEnable` plays `clip` whenever the
// source becomes active. Audio runs in real time: the time scale does not slow it.

#include "engine/core/ActiveSet.h"
#include "engine/audio/AudioClip.h"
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

    ~AudioSource() override;

    void play();
    void pause();
    /// Resumes a paused source (play() does the same).
    void unPause();
    void stop();
    /// Plays `oneShot` once, at `volumeScale` times the source's volume; does nothing for nullptr.
    void playOneShot(const AudioClipPtr& oneShot, float volumeScale = 1.0f);

    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    void setMute(bool value) { mute = value; }
    bool getMute() const { return mute; }

    void onEnable() override;
    void onDisable() override;

    /// The enabled sources of shown objects (for the audio module).
    static const ActiveSet<AudioSource>& active();

    // ---- For the audio module ----
    static constexpr int kMaxVoices = 4;  // the main clip and up to three overlapping one-shots
    struct Voice {
        int id = -1;  // the backend's voice, -1: none
        float volumeScale = 1.0f;
    };
    const std::array<Voice, kMaxVoices>& voices() const { return voices_; }
    /// The loudness the backend should use now (mute, volume and the master volume applied).
    float effectiveVolume(float volumeScale) const;

private:
    void stopVoice(Voice& v);

    std::array<Voice, kMaxVoices> voices_;  // [0] is the main clip
    int nextOneShot_ = 1;
    bool paused_ = false;
    int activeSlot_ = -1;
};

}  // namespace engine
