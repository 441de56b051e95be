/*
 * Brings a finished sound to its target level and reports on it. normaliseLoudness alternates
 * between scaling towards a loudness and limiting peaks, measuring again each round; normalisePeak
 * only scales. measure changes nothing and collects the figures, including how well a loop joins.
 * For loops, the limiter treats the end and the start as neighbours.
 */
#include "Master.h"

#include "Dsp.h"
#include "Loudness.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace sound {

namespace {

// Gain per frame that keeps the peak under `ceiling`: the smallest allowed gain in a window that
// looks 3 ms ahead and 60 ms back, smoothed over 3 ms; never above what any sample allows.
void limit(Sound& s, double ceiling, bool loop) {
    const std::size_t ch = static_cast<std::size_t>(s.channels);
    const std::size_t n = s.samples.size() / ch;
    if (n == 0) return;
    std::vector<double> allowed(n);
    for (std::size_t i = 0; i < n; ++i) {
        double peak = 0;
        for (std::size_t c = 0; c < ch; ++c)
            peak = std::max(peak, static_cast<double>(std::fabs(s.samples[i * ch + c])));
        // One gain serves all channels of a frame, so the stereo balance does not shift. With a
        // ceiling of 0.9, a peak of 1.2 allows 0.75.
        allowed[i] = peak > ceiling ? ceiling / peak : 1.0;
    }
    if (*std::min_element(allowed.begin(), allowed.end()) >= 1.0) return;
    const long ahead = static_cast<long>(0.003 * kRate), back = static_cast<long>(0.06 * kRate);
    const long count = static_cast<long>(n);
    auto at = [&](long i) {
        // Adding `count` handles negative indices, as % keeps the sign: with 100 frames, -1
        // becomes 99. Without a loop, the outside counts as needing no reduction.
        if (loop) return allowed[static_cast<std::size_t>(((i % count) + count) % count)];
        return i < 0 || i >= count ? 1.0 : allowed[static_cast<std::size_t>(i)];
    };
    // Sliding minimum over [i - back, i + ahead].
    std::vector<double> low(n);
    // Values rise from front to back, so the front is the minimum. A new value removes larger or
    // equal ones behind it, since it stays in the window longer than they do.
    std::deque<std::pair<long, double>> window;
    // Starts at -back so the window is already filled when frame 0 gets its result, `ahead` steps
    // after being read.
    for (long j = -back; j < count + ahead; ++j) {
        double v = at(j);
        while (!window.empty() && window.back().second >= v) window.pop_back();
        window.emplace_back(j, v);
        long i = j - ahead;
        while (window.front().first < i - back) window.pop_front();
        if (i >= 0 && i < count) low[static_cast<std::size_t>(i)] = window.front().second;
    }
    const long radius = ahead / 2;
    auto lowAt = [&](long j) {
        if (loop) return low[static_cast<std::size_t>(((j % count) + count) % count)];
        return j < 0 || j >= count ? 1.0 : low[static_cast<std::size_t>(j)];
    };
    double sum = 0;
    for (long k = -radius; k <= radius; ++k)
        sum += lowAt(k);
    for (long i = 0; i < count; ++i) {
        // The averaging reaches at most half the look-ahead, so each window averaged inside the
        // sound contains frame i and the mean stays within what it allows. The min covers the
        // edges, where 1.0 is mixed in, and rounding.
        double g = std::min(sum / static_cast<double>(2 * radius + 1), allowed[static_cast<std::size_t>(i)]);
        for (std::size_t c = 0; c < ch; ++c)
            s.samples[static_cast<std::size_t>(i) * ch + c] *= static_cast<float>(g);
        // Moves the average on by one frame: the next value enters, the oldest leaves.
        sum += lowAt(i + radius + 1) - lowAt(i - radius);
    }
}

// A mono sound is measured as if played on both channels, which reads about 3 dB higher than one
// channel alone.
std::vector<float> asStereo(const Sound& s) {
    if (s.channels == 2) return s.samples;
    std::vector<float> out;
    out.reserve(s.samples.size() * 2);
    for (float v : s.samples)
        out.push_back(v), out.push_back(v);
    return out;
}

}  // namespace

Measures measure(const Sound& sound, bool loop) {
    Measures m;
    m.seconds = sound.seconds();
    m.lufs = integratedLoudness(asStereo(sound), sound.rate);
    m.peak = samplePeak(sound.samples);
    m.dc = meanValue(sound.samples);
    const std::size_t ch = static_cast<std::size_t>(sound.channels);
    const std::size_t n = sound.samples.size() / ch;
    if (loop && n > 2) {
        double typical = 0;
        for (std::size_t i = 1; i < n; ++i)
            for (std::size_t c = 0; c < ch; ++c)
                typical += std::fabs(sound.samples[i * ch + c] - sound.samples[(i - 1) * ch + c]);
        typical /= static_cast<double>((n - 1) * ch);
        double jump = 0;
        // Compares the step from the last frame to the first with the average step inside the
        // sound: a jump of 0.05 against a typical 0.01 gives 5. Values near 1 mean the seam moves
        // like the rest.
        for (std::size_t c = 0; c < ch; ++c)
            jump = std::max(jump, static_cast<double>(std::fabs(sound.samples[c] - sound.samples[(n - 1) * ch + c])));
        m.seam = typical > 0 ? jump / typical : 0;
    }
    return m;
}

void normaliseLoudness(Sound& sound, double targetLufs, double ceiling, bool loop) {
    // Twice round: the limiter takes a little loudness off the first scaling.
    for (int round = 0; round < 3; ++round) {
        double now = integratedLoudness(asStereo(sound), sound.rate);
        // Near silence is left alone; scaling it would only raise noise by a huge factor.
        if (now <= -69.0) return;
        // From -20 to a target of -14 the gain is 10^(6/20), about 2.
        const auto gain = static_cast<float>(std::pow(10.0, (targetLufs - now) / 20.0));
        for (float& v : sound.samples)
            v *= gain;
        // Limiting comes last in the round, so the ceiling wins over the loudness target when both
        // cannot be met.
        limit(sound, ceiling, loop);
    }
}

void normalisePeak(Sound& sound, double peak) {
    double now = samplePeak(sound.samples);
    // Silence has no peak to scale from, and dividing by it would give infinite gain.
    if (now <= 0) return;
    const auto gain = static_cast<float>(peak / now);
    for (float& v : sound.samples)
        v *= gain;
}

}  // namespace sound
