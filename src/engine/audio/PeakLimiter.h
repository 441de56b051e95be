#pragma once
// The last stage of the mix: keeps the summed level under a ceiling, however many sounds meet.
//
// It works on blocks of kBlockFrames stereo frames and looks one block ahead: the gain of the block
// going out ramps, within that block, to the smaller of what it and the next block allow, so no
// sample leaves above the ceiling and the gain never jumps (no clicks). The gain comes back up
// slowly (about a fifth of a second from deep limiting to none), so a burst does not pump.

#include <array>

namespace engine {

class PeakLimiter {
public:
    static constexpr int kBlockFrames = 64;
    static constexpr float kDefaultCeiling = 0.891f;  // -1 dB below full scale

    explicit PeakLimiter(int sampleRate = 44100, float ceiling = kDefaultCeiling);

    /// Takes the newest block (2 * kBlockFrames interleaved samples) and replaces it, in place, by
    /// the block before it, limited: the output runs one block behind the input.
    void process(float* block);

    float ceiling() const { return ceiling_; }
    /// The gain applied at the end of the last block out (1: not limiting).
    float gain() const { return gain_; }

private:
    float ceiling_;
    float releasePerBlock_;
    float gain_ = 1.0f;           // gain at the end of the last block out
    float delayedAllowed_ = 1.0f;  // the largest gain the delayed block allows
    std::array<float, 2 * kBlockFrames> delayed_{};
};

}  // namespace engine
