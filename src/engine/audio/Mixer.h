#pragma once
// The engine's software mixer: up to kVoices clips at once, each with its own loudness and pitch,
// summed in floating point and kept under the ceiling by the peak limiter. The sound device's
// backend runs it from the device's callback; the silent backend runs it from the frame clock, so a
// headless run hears (and can record) exactly what a windowed one would.
//
// Not thread-safe by itself: a backend that mixes on another thread guards every call.
// Voice ids are never reused within a run. Starting a voice allocates nothing.

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipReader.h"
#include "engine/audio/PeakLimiter.h"

#include <array>
#include <cstdint>
#include <vector>

namespace engine {

class Mixer {
public:
    static constexpr int kVoices = 64;
    static constexpr int kSampleRate = 44100;

    explicit Mixer(int sampleRate = kSampleRate);
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    /// Starts a voice (volume 0..1, pitch as a speed factor); its id, or -1 (logged) when the clip
    /// cannot play or every voice is busy. The clip is kept alive until the voice is released.
    int start(const AudioClipPtr& clip, bool loop, float volume, float pitch = 1.0f);
    /// Ends a voice; it fades out over a few milliseconds, so a cut sound does not click.
    void stop(int voice);
    void pause(int voice);
    void resume(int voice);
    void setVolume(int voice, float volume);
    /// True until the voice ends (a paused voice has not ended).
    bool isPlaying(int voice) const;

    /// Mixes the next `frames` frames into `stereo` (interleaved left/right, overwritten).
    void mix(float* stereo, int frames);
    /// Lets go of the clips of voices that ended (call where clips may be freed: the main thread).
    void releaseEnded();

    int sampleRate() const { return rate_; }
    const PeakLimiter& limiter() const { return limiter_; }
    /// Voices sounding now (fading ones included).
    int liveVoices() const;

private:
    static constexpr int kReadFrames = 256;
    static constexpr int kFadeFrames = 220;  // 5 ms at 44.1 kHz

    struct Voice {
        int id = -1;             // -1: free or fading out (no longer reachable by id)
        bool sounding = false;   // being mixed (playing or fading out)
        bool ended = false;      // its sound is over; the clip waits for releaseEnded
        bool loop = false;
        bool paused = false;
        bool fading = false;
        float gain = 0.0f;       // now
        float target = 0.0f;     // where the gain ramps to
        float fadeStep = 0.0f;   // gain lost per block while fading out
        double step = 1.0;       // source frames per output frame
        double position = 0.0;   // in `buffer`, fractional
        int buffered = 0;        // frames in `buffer`
        bool sourceDone = false; // the reader has nothing more
        AudioClipPtr clip;
        ClipReader reader;
        std::array<float, 2 * (kReadFrames + 1)> buffer{};
    };

    Voice* find(int id);
    const Voice* find(int id) const;
    bool refill(Voice& v);
    void mixVoice(Voice& v, float* block, int frames);
    void mixBlock();

    int rate_;
    int nextSerial_ = 0;
    std::array<Voice, kVoices> voices_;
    PeakLimiter limiter_;
    std::array<float, 2 * PeakLimiter::kBlockFrames> block_{};
    int blockUsed_ = PeakLimiter::kBlockFrames;  // frames of block_ already handed out
};

}  // namespace engine
