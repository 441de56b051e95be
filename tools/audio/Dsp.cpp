/*
 * Implements the renderer's filter design, envelope, plucked string, reverb and oscillators,
 * working in samples at kRate. Biquad and Room keep state between calls, so a signal must be fed
 * to them in order, one sample at a time. Envelope::at and the oscillators depend on their
 * arguments alone, and the caller advances time and phase.
 */
#include "Dsp.h"

#include <algorithm>

namespace sound {

void Biquad::set(Kind kind, double freq, double q, double gainDb) {
    // The upper limit, 19845 Hz, stays below half the sample rate, so sin(w) is positive and, with
    // a positive q, so is alpha.
    freq = std::clamp(freq, 10.0, kRate * 0.45);
    const double w = 2.0 * kPi * freq / kRate;
    const double alpha = std::sin(w) / (2.0 * q);
    const double c = std::cos(w);
    double b0, b1, b2, a0, a1, a2;
    switch (kind) {
    case Kind::LowPass:
        b0 = (1 - c) / 2, b1 = 1 - c, b2 = (1 - c) / 2, a0 = 1 + alpha, a1 = -2 * c, a2 = 1 - alpha;
        break;
    case Kind::HighPass:
        b0 = (1 + c) / 2, b1 = -(1 + c), b2 = (1 + c) / 2, a0 = 1 + alpha, a1 = -2 * c, a2 = 1 - alpha;
        break;
    case Kind::BandPass:
        b0 = alpha, b1 = 0, b2 = -alpha, a0 = 1 + alpha, a1 = -2 * c, a2 = 1 - alpha;
        break;
    default: {
        // The square root of the linear gain: 6 dB gives about 1.41, and the shelf lifts the highs
        // by its square, about 2, while the lows stay at 1.
        const double a = std::pow(10.0, gainDb / 40.0);
        const double s = 2 * std::sqrt(a) * alpha;
        b0 = a * ((a + 1) + (a - 1) * c + s);
        b1 = -2 * a * ((a - 1) + (a + 1) * c);
        b2 = a * ((a + 1) + (a - 1) * c - s);
        a0 = (a + 1) - (a - 1) * c + s;
        a1 = 2 * ((a - 1) - (a + 1) * c);
        a2 = (a + 1) - (a - 1) * c - s;
    }
    }
    // process() assumes a leading coefficient of 1, hence the division by a0. The filter's history
    // is kept, so it can be retuned in mid-signal.
    setCoefficients(b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0);
}

double Envelope::at(double t, double hold) const {
    if (t < 0) return 0;
    auto level = [&](double u) {
        if (u < attack) return u / attack;
        double d = u - attack;
        return sustain + (1.0 - sustain) * std::exp(-d / std::max(decay, 1e-4));
    };
    if (t < hold) return level(t);
    // Starts from the level reached at `hold`, even in mid-attack: attack 0.01 and hold 0.005
    // release from 0.5. The linear factor brings the exponential tail to exactly zero, about 0.15
    // s after `hold` for a release of 0.1.
    return level(hold) * std::exp(-(t - hold) / std::max(release / 4.0, 1e-4)) * std::max(0.0, 1.0 - (t - hold) / (release * 1.5 + 1e-4));
}

std::vector<float> pluck(double freq, double seconds, double damping, double brightness, Noise& noise) {
    const auto n = static_cast<std::size_t>(seconds * kRate);
    std::vector<float> out(n);
    const double period = kRate / std::max(freq, 20.0);
    auto length = static_cast<std::size_t>(period);
    // The line holds whole samples only; the all-pass adds the rest. At 440 Hz the period is
    // 100.23, so 100 samples and a fraction of 0.23.
    const double frac = period - length;  // tuned with a first-order all-pass
    const double coef = (1 - frac) / (1 + frac);
    std::vector<float> line(length + 2);
    float smooth = 0;
    for (float& s : line) {
        smooth += static_cast<float>(brightness) * (noise.white() - smooth);
        s = smooth;
    }
    std::size_t at = 0;
    float last = 0, apIn = 0, apOut = 0;
    for (std::size_t i = 0; i < n; ++i) {
        float cur = line[at];
        // Averaging neighbours dulls the string a little on every pass, so high partials fade
        // first.
        float avg = static_cast<float>(damping) * 0.5f * (cur + last);
        last = cur;
        float tuned = static_cast<float>(coef * avg + apIn - coef * apOut);
        apIn = avg;
        apOut = tuned;
        line[at] = tuned;
        at = (at + 1) % length;
        out[i] = cur;
    }
    return out;
}

// A size of 0.5 gives a feedback of 0.84 and 1 gives 0.98; it must stay below 1 or the tail grows.
Room::Room(double size, double damp) : feedback_(static_cast<float>(0.7 + 0.28 * size)), damp_(static_cast<float>(damp)) {
    const int combLengths[] = {1116, 1188, 1277, 1356, 1422, 1491};
    const int allLengths[] = {556, 441, 341};
    // The right side's lines are 23 samples longer, so the two tails differ even for a mono input.
    for (int side = 0; side < 2; ++side) {
        for (int l : combLengths)
            combs_[side].push_back(Comb{std::vector<float>(static_cast<std::size_t>(l + side * 23)), 0, 0});
        for (int l : allLengths)
            allPasses_[side].push_back(AllPass{std::vector<float>(static_cast<std::size_t>(l + side * 23)), 0});
    }
}

float Room::comb(Comb& c, float x) {
    float y = c.line[c.at];
    // A low-pass inside the loop: a higher damp_ makes the highs die sooner than the lows.
    c.store = y * (1 - damp_) + c.store * damp_;
    c.line[c.at] = x + c.store * feedback_;
    c.at = (c.at + 1) % c.line.size();
    return y;
}

float Room::allPass(AllPass& a, float x) {
    float b = a.line[a.at];
    a.line[a.at] = x + b * 0.5f;
    a.at = (a.at + 1) % a.line.size();
    return b - x;
}

void Room::process(float inLeft, float inRight, float& outLeft, float& outRight) {
    const float in[2] = {inLeft, inRight};
    float out[2];
    for (int side = 0; side < 2; ++side) {
        // Both sides get the mix plus a little of their own input: a left input of 1 feeds 0.035
        // to the left combs and 0.025 to the right. The output is the reverb alone, without the
        // direct sound.
        float mono = (in[0] + in[1]) * 0.5f * 0.05f;
        float sum = 0;
        for (Comb& c : combs_[side])
            sum += comb(c, mono + in[side] * 0.01f);
        for (AllPass& a : allPasses_[side])
            sum = allPass(a, sum);
        out[side] = sum;
    }
    outLeft = out[0];
    outRight = out[1];
}

namespace {
// Correction for a jump at phase 0, nonzero only within one step of it: it climbs to 1 just before
// the wrap, restarts at -1 and returns to 0.
double blep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}
}  // namespace

double saw(double phase, double step) { return 2.0 * phase - 1.0 - blep(phase, step); }

double square(double phase, double step, double width) {
    double v = phase < width ? 1.0 : -1.0;
    v += blep(phase, step);
    // Moves the falling edge to phase 0 for blep: phase 0.2 with width 0.5 becomes 0.7.
    double shifted = phase - width;
    if (shifted < 0) shifted += 1.0;
    v -= blep(shifted, step);
    return v;
}

}  // namespace sound
