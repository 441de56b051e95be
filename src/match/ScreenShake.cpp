#include "match/ScreenShake.h"

#include <algorithm>
#include <cmath>

void ScreenShake::kick(float strength) {
    trauma_ = std::clamp(trauma_ + std::max(strength, 0.0f), 0.0f, 1.0f);
}

engine::Vec2 ScreenShake::step(float realSeconds, float level) {
    if (trauma_ <= 0.0f) return {};
    clock_ += std::max(realSeconds, 0.0f);
    trauma_ = std::max(0.0f, trauma_ - kFadePerSecond * std::max(realSeconds, 0.0f));
    const float amount = kMaxOffset * trauma_ * trauma_ * std::clamp(level, 0.0f, 1.0f);
    // Two wobbles per axis at unrelated rates read as a jolt rather than a swing.
    const float t = clock_;
    const float x = 0.6f * std::sin(t * 47.0f) + 0.4f * std::sin(t * 83.0f + 1.3f);
    const float y = 0.6f * std::sin(t * 53.0f + 2.1f) + 0.4f * std::sin(t * 71.0f + 0.4f);
    return {x * amount, y * amount};
}
