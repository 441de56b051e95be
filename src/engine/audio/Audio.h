#pragma once
// The audio module: plays the sounds of the AudioSources (AudioSource.h) through a backend, and
// holds the master volume (0..1) that scales every source.
//
//   engine.addModule(engine::Audio::makeMixer());   // SDL2_mixer on the sound device (windowed runs)
//   engine.addModule(engine::Audio::makeSilent());  // nothing is heard, but voices are tracked
//
// The silent backend (headless runs and tests) plays nothing and keeps every voice's clip, loop
// flag, volume and pause state; a voice ends when its clip's length of real time has passed, so
// isPlaying() behaves as with sound. Without any audio module, sources use a silent backend too.
// When the mixer cannot open a device it logs why and the module falls back to the silent backend.

#include "engine/audio/AudioClip.h"
#include "engine/core/EngineModule.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

/// Where voices are played. Voice ids are never reused within a run.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    /// Starts a voice; returns its id, or -1 when it cannot be played.
    virtual int play(const AudioClip& clip, bool loop, float volume) = 0;
    virtual void stop(int voice) = 0;
    virtual void pause(int voice) = 0;
    virtual void resume(int voice) = 0;
    /// True until the voice ends (a paused voice has not ended).
    virtual bool isPlaying(int voice) const = 0;
    virtual void setVolume(int voice, float volume) = 0;
    virtual const char* name() const = 0;
};

/// The backend that plays nothing (headless runs and tests) and tracks every voice.
class SilentAudioBackend : public AudioBackend {
public:
    struct VoiceInfo {
        std::string clip;  // the clip's name
        bool loop = false;
        bool paused = false;
        float volume = 1.0f;
    };

    SilentAudioBackend();

    int play(const AudioClip& clip, bool loop, float volume) override;
    void stop(int voice) override;
    void pause(int voice) override;
    void resume(int voice) override;
    bool isPlaying(int voice) const override;
    void setVolume(int voice, float volume) override;
    const char* name() const override { return "silent"; }

    /// The voices that have not ended, in start order.
    std::vector<VoiceInfo> playingVoices() const;
    /// How many voices of a clip (by name) have been started in all.
    int playCount(const std::string& clip) const;

private:
    struct Voice {
        int id = -1;
        std::string clip;
        double length = 0.0;
        double start = 0.0;      // real time of the start
        double pausedAt = -1.0;  // real time of the pause, or -1
        double pausedFor = 0.0;  // real seconds spent paused before
        bool loop = false;
        float volume = 1.0f;
    };
    static constexpr int kVoices = 64;
    static constexpr std::size_t kClipNameRoom = 96;
    static constexpr std::size_t kCountedClips = 128;
    const Voice* find(int id) const;
    Voice* find(int id);
    bool ended(const Voice& v) const;

    Voice voices_[kVoices];
    int nextId_ = 0;
    std::vector<std::pair<std::string, int>> counts_;
};

class Audio : public EngineModule {
public:
    explicit Audio(std::unique_ptr<AudioBackend> backend);
    ~Audio() override;
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    /// An audio module on SDL2_mixer; silent (logged) when no sound device can be opened.
    static std::unique_ptr<Audio> makeMixer();
    static std::unique_ptr<Audio> makeSilent();

    /// The running module, or nullptr.
    static Audio* current();
    /// The backend sources play through: the running module's, or a process-wide silent one.
    static AudioBackend& backend();

    /// The master volume, 0..1 (1 at start); it scales every source at once.
    static float masterVolume();
    static void setMasterVolume(float volume);

    AudioBackend& ownBackend() { return *backend_; }
    /// The silent backend when this module uses one, else nullptr.
    SilentAudioBackend* silentBackend() { return dynamic_cast<SilentAudioBackend*>(backend_.get()); }

    /// Applies mute, volume and master volume of every source to its voices.
    void onFrameEnd() override;

private:
    std::unique_ptr<AudioBackend> backend_;
};

}  // namespace engine
