#pragma once
// The audio module: plays the sounds of the AudioSources (AudioSource.h) through a backend, and
// holds the master volume and the volumes of the two buses (music, effects), 0..1 each, that scale
// every source.
//
//   engine.addModule(engine::Audio::makeMixer());   // the sound device (windowed runs)
//   engine.addModule(engine::Audio::makeSilent());  // nothing is heard, but voices are tracked
//
// Both backends sum their voices in the engine's own mixer (Mixer.h), which keeps the total under a
// ceiling. The device backend opens the sound device through SDL2_mixer and runs the mixer from the
// device's callback. The silent backend (headless runs and tests) keeps every voice's clip, loop
// flag, volume and pause state; a voice ends when its clip's length of real time has passed, so
// isPlaying() behaves as with sound. Once asked to (mixing or recording), it also runs the mixer on
// the frame clock, so a headless run can write what a player would hear to a WAV file.
// Without any audio module, sources use a silent backend too. When the device cannot be opened
// the module logs why and falls back to the silent backend.

#include "engine/audio/AudioClip.h"
#include "engine/core/EngineModule.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Mixer;
class Random;
struct SoundCue;

/// The two groups of sources with their own volume: music, and everything else.
enum class AudioBus { Effects, Music };

/// Where voices are played. Voice ids are never reused within a run.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    /// Starts a voice at a volume (0..1) and pitch (a speed factor); its id, or -1 when it cannot be
    /// played.
    virtual int play(const AudioClipPtr& clip, bool loop, float volume, float pitch) = 0;
    virtual void stop(int voice) = 0;
    virtual void pause(int voice) = 0;
    virtual void resume(int voice) = 0;
    /// True until the voice ends (a paused voice has not ended).
    virtual bool isPlaying(int voice) const = 0;
    virtual void setVolume(int voice, float volume) = 0;
    virtual const char* name() const = 0;
    /// Once a frame, after the volumes are applied.
    virtual void update() {}

    /// Keeps the next `seconds` of the mix; false when this backend cannot.
    virtual bool startRecording(double seconds) = 0;
    /// The kept mix as interleaved stereo frames at `rate`, and ends the recording; false when none.
    virtual bool takeRecording(std::vector<float>& stereo, int& rate) = 0;
    /// Seconds of the mix kept so far by the running recording (0 without one).
    virtual double recordedSeconds() const = 0;
};

/// The backend that plays nothing (headless runs and tests) and tracks every voice; on request it
/// mixes them too, in step with the real clock.
class SilentAudioBackend : public AudioBackend {
public:
    struct VoiceInfo {
        std::string clip;  // the clip's name
        bool loop = false;
        bool paused = false;
        float volume = 1.0f;
        float pitch = 1.0f;
    };

    SilentAudioBackend();
    ~SilentAudioBackend() override;

    int play(const AudioClipPtr& clip, bool loop, float volume, float pitch) override;
    void stop(int voice) override;
    void pause(int voice) override;
    void resume(int voice) override;
    bool isPlaying(int voice) const override;
    void setVolume(int voice, float volume) override;
    const char* name() const override { return "silent"; }
    void update() override;
    bool startRecording(double seconds) override;
    bool takeRecording(std::vector<float>& stereo, int& rate) override;
    double recordedSeconds() const override;

    /// The voices that have not ended, in start order.
    std::vector<VoiceInfo> playingVoices() const;
    /// How many voices of a clip (by name) have been started in all.
    int playCount(const std::string& clip) const;

    /// From now on, voices are also mixed (voices already playing are not).
    void startMixing();
    bool mixing() const { return mixer_ != nullptr; }
    /// The largest sample the mix has reached since mixing started (0..1).
    float mixPeak() const { return mixPeak_; }
    /// Mixes up to the current real time (done once a frame; tests call it after playing).
    void mixUntilNow();

private:
    struct Voice {
        int id = -1;
        int mixed = -1;  // the mixer's voice, or -1
        std::string clip;
        double length = 0.0;
        double start = 0.0;      // real time of the start
        double pausedAt = -1.0;  // real time of the pause, or -1
        double pausedFor = 0.0;  // real seconds spent paused before
        bool loop = false;
        float volume = 1.0f;
        float pitch = 1.0f;
    };
    static constexpr int kVoices = 64;
    static constexpr std::size_t kClipNameRoom = 96;
    static constexpr std::size_t kCountedClips = 128;
    static constexpr int kMixChunk = 1024;
    const Voice* find(int id) const;
    Voice* find(int id);
    bool ended(const Voice& v) const;

    Voice voices_[kVoices];
    int nextId_ = 0;
    std::vector<std::pair<std::string, int>> counts_;

    std::unique_ptr<Mixer> mixer_;
    long long mixedFrames_ = 0;  // frames mixed since mixing started
    double mixStart_ = 0.0;      // real time mixing started
    float mixPeak_ = 0.0f;
    std::vector<float> chunk_;
    std::vector<float> recording_;
    std::size_t recordLimit_ = 0;  // samples to keep; 0: not recording
};

class Audio : public EngineModule {
public:
    explicit Audio(std::unique_ptr<AudioBackend> backend);
    ~Audio() override;
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    /// An audio module on the sound device; silent (logged) when no sound device can be opened.
    static std::unique_ptr<Audio> makeMixer();
    static std::unique_ptr<Audio> makeSilent();

    /// The running module, or nullptr.
    static Audio* current();
    /// The backend sources play through: the running module's, or a process-wide silent one.
    static AudioBackend& backend();

    /// The master volume, 0..1 (1 at start); it scales every source at once.
    static float masterVolume();
    static void setMasterVolume(float volume);
    /// The volume of a bus, 0..1 (1 at start); it scales the bus's sources at once.
    static float busVolume(AudioBus bus);
    static void setBusVolume(AudioBus bus, float volume);

    /// The random numbers of sound variety (variants, pitch and loudness spread); seedable, and
    /// apart from the game's own, so sounds never change how a fight goes.
    static Random& random();

    /// Makes room for one more voice of `cue`: at its cap, the oldest of its voices stops.
    static void makeRoomFor(const SoundCue& cue);
    /// Remembers a started voice of `cue` for its cap.
    static void noteVoice(const SoundCue& cue, int voice);

    AudioBackend& ownBackend() { return *backend_; }
    /// The silent backend when this module uses one, else nullptr.
    SilentAudioBackend* silentBackend() { return dynamic_cast<SilentAudioBackend*>(backend_.get()); }

    /// Applies mute, volume, bus and master volume of every source to its voices, then lets the
    /// backend mix.
    void onFrameEnd() override;

private:
    void applyVolumes();
    std::unique_ptr<AudioBackend> backend_;
};

/// Writes interleaved stereo floats as a 16-bit stereo WAV file; false when it cannot be written.
bool writeWavFile(const std::string& file, const std::vector<float>& stereo, int rate);

}  // namespace engine
