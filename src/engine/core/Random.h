#pragma once
// Seedable uniform random numbers. The conversions are our own (not the standard distributions),
// so a seed gives the same numbers with every compiler and standard library.

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(std::uint32_t seed = 5489u) : generator_(seed) {}

    void seed(std::uint32_t seed) { generator_.seed(seed); }

    /// An integer in [min, maxExclusive); returns `min` when the range is empty.
    int intExclusive(int min, int maxExclusive);
    /// An integer in [min, max]; returns `min` when max < min.
    int intInclusive(int min, int max);
    /// A float in [min, max] (both ends can occur); the order of min and max does not matter.
    float floatInclusive(float min, float max);
    /// A float in [0, 1).
    float unit();

    /// The process-wide generator that game code draws from (seeded by `--seed`).
    static Random& shared();

private:
    std::uint64_t below(std::uint64_t bound);  // uniform in [0, bound), bound > 0
    std::mt19937 generator_;
};

}  // namespace engine
