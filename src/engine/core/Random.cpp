#include "engine/core/Random.h"

namespace engine {

std::uint64_t Random::below(std::uint64_t bound) {
    // Rejection sampling keeps the draw exactly uniform.
    const std::uint64_t range = 0x100000000ull;
    const std::uint64_t limit = range - range % bound;
    std::uint64_t v;
    do {
        v = generator_();
    } while (v >= limit);
    return v % bound;
}

int Random::intExclusive(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(below(span)));
}

int Random::intInclusive(int min, int max) {
    if (max < min) return min;
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min) + 1;
    return static_cast<int>(min + static_cast<std::int64_t>(below(span)));
}

float Random::unit() {
    // 24 random bits give every float in [0, 1) on a grid of 2^-24.
    return static_cast<float>(generator_() >> 8) * (1.0f / 16777216.0f);
}

float Random::floatInclusive(float min, float max) {
    // 2^24 + 1 grid points, both ends included.
    float t = static_cast<float>(below(16777217ull)) / 16777216.0f;
    return min + (max - min) * t;
}

Random& Random::shared() {
    static Random r;
    return r;
}

}  // namespace engine
