#pragma once
// Small building blocks of the sound renderer: filters, envelopes, oscillators, a plucked string
// and a stereo room. Everything is deterministic: the same inputs give the same samples.

#include <cmath>
#include <cstdint>
#include <vector>

namespace sound {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

/// A seedable noise source (xorshift), the same on every machine.
class Noise {
public:
    explicit Noise(std::uint32_t seed = 1) : state_(seed ? seed : 1) {}
    /// Uniform in [-1, 1].
    float white() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ / 2147483647.5 - 1.0);
    }
    /// Uniform in [lo, hi].
    double range(double lo, double hi) { return lo + (hi - lo) * (white() * 0.5 + 0.5); }

private:
    std::uint32_t state_;
};

/// A biquad filter (RBJ cookbook forms).
class Biquad {
public:
    enum class Kind { LowPass, HighPass, BandPass, HighShelf };
    void set(Kind kind, double freq, double q, double gainDb = 0.0);
    float process(float x) {
        double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return static_cast<float>(y);
    }
    void setCoefficients(double b0, double b1, double b2, double a1, double a2) {
        b0_ = b0, b1_ = b1, b2_ = b2, a1_ = a1, a2_ = a2;
    }

private:
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

/// A state-variable low-pass whose cutoff may move every sample (filter sweeps).
class SweepLowPass {
public:
    float process(float x, double cutoff, double resonance = 0.2) {
        double f = 2.0 * std::sin(kPi * std::fmin(cutoff, kRate * 0.22) / kRate);
        double q = 1.0 - std::fmin(resonance, 0.95);
        low_ += f * band_;
        double high = x - low_ - q * band_;
        band_ += f * high;
        return static_cast<float>(low_);
    }

private:
    double low_ = 0, band_ = 0;
};

/// Attack, decay to a sustain level, release after `hold` seconds; linear attack, exponential rest.
struct Envelope {
    double attack = 0.005, decay = 0.1, sustain = 1.0, release = 0.1;
    double at(double t, double hold) const;
};

/// A plucked string (Karplus-Strong) at `freq`, `seconds` long; `damping` near 1 rings longer,
/// `brightness` 0..1 shapes the pluck.
std::vector<float> pluck(double freq, double seconds, double damping, double brightness, Noise& noise);

/// A stereo room (parallel combs into all-passes per side). Run it over a loop twice and keep the
/// second pass to get a tail that wraps into the loop's start.
class Room {
public:
    explicit Room(double size = 0.5, double damp = 0.4);
    void process(float inLeft, float inRight, float& outLeft, float& outRight);

private:
    struct Comb {
        std::vector<float> line;
        std::size_t at = 0;
        float store = 0;
    };
    struct AllPass {
        std::vector<float> line;
        std::size_t at = 0;
    };
    float comb(Comb& c, float x);
    static float allPass(AllPass& a, float x);
    std::vector<Comb> combs_[2];
    std::vector<AllPass> allPasses_[2];
    float feedback_, damp_;
};

/// A band-limited-enough sawtooth and square from the phase (0..1), with a polynomial smoothing of
/// the jumps (polyBLEP) so high notes do not whistle.
double saw(double phase, double step);
double square(double phase, double step, double width = 0.5);

/// Frequency of a MIDI note number.
inline double noteFrequency(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

}  // namespace sound
