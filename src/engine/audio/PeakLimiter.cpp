#include "engine/audio/PeakLimiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

PeakLimiter::PeakLimiter(int sampleRate, float ceiling)
    : ceiling_(std::clamp(ceiling, 0.01f, 1.0f)),
      releasePerBlock_(static_cast<float>(kBlockFrames) / (0.2f * static_cast<float>(std::max(sampleRate, 1)))) {}

void PeakLimiter::process(float* block) {
    float peak = 0.0f;
    for (int i = 0; i < 2 * kBlockFrames; ++i) {
        if (!std::isfinite(block[i])) block[i] = 0.0f;  // a broken sample must not reach the speakers
        peak = std::max(peak, std::fabs(block[i]));
    }
    const float allowed = peak > ceiling_ ? ceiling_ / peak : 1.0f;
    // Both ends of the ramp stay at or under what the delayed block allows, so every sample of it
    // does too; the next block's allowance is reached before it goes out.
    const float start = gain_;
    const float end = std::min({delayedAllowed_, allowed, start + releasePerBlock_});
    for (int f = 0; f < kBlockFrames; ++f) {
        const float g = start + (end - start) * static_cast<float>(f + 1) / kBlockFrames;
        const float gl = std::min(g, delayedAllowed_);
        const float left = delayed_[2 * f] * gl, right = delayed_[2 * f + 1] * gl;
        delayed_[2 * f] = block[2 * f];
        delayed_[2 * f + 1] = block[2 * f + 1];
        block[2 * f] = left;
        block[2 * f + 1] = right;
    }
    gain_ = end;
    delayedAllowed_ = allowed;
}

}  // namespace engine
