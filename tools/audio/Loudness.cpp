/*
 * Measures finished sample buffers: perceived loudness, peak and mean. The loudness path filters
 * each channel, sums the squared outputs per frame, averages them over overlapping blocks, and
 * then averages the blocks that pass two gates. The functions keep no state between calls.
 */
#include "Loudness.h"

#include "Dsp.h"

#include <algorithm>
#include <cmath>

namespace sound {

namespace {

// The two K-weighting stages for any sample rate, from their analogue prototypes.
void kWeighting(int rate, Biquad& shelf, Biquad& highPass) {
    {
        const double f0 = 1681.974450955533, g = 3.999843853973347, q = 0.7071752369554196;
        // The tangent bends the frequency so that the digital filter matches the analogue one at
        // f0 for the given rate.
        const double k = std::tan(kPi * f0 / rate);
        const double vh = std::pow(10.0, g / 20.0), vb = std::pow(vh, 0.4996667741545416);
        const double a0 = 1.0 + k / q + k * k;
        shelf.setCoefficients((vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
                              2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0);
    }
    {
        const double f0 = 38.13547087602444, q = 0.5003270373238773;
        const double k = std::tan(kPi * f0 / rate);
        const double a0 = 1.0 + k / q + k * k;
        // The coefficients 1, -2, 1 sum to zero, so a constant offset contributes nothing to the
        // loudness.
        highPass.setCoefficients(1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0);
    }
}

}  // namespace

double integratedLoudness(const std::vector<float>& stereo, int rate) {
    const std::size_t frames = stereo.size() / 2;
    std::vector<double> power(frames);
    for (int c = 0; c < 2; ++c) {
        // Fresh filters per channel, so the left channel's history does not leak into the right.
        Biquad shelf, highPass;
        kWeighting(rate, shelf, highPass);
        for (std::size_t i = 0; i < frames; ++i) {
            double y = highPass.process(shelf.process(stereo[2 * i + static_cast<std::size_t>(c)]));
            power[i] += y * y;
        }
    }
    // At 48000 Hz a block is 19200 frames and the hop 4800. Anything shorter than one block counts
    // as silence.
    const auto block = static_cast<std::size_t>(0.4 * rate), hop = block / 4;
    if (frames < block) return -70.0;
    std::vector<double> blocks;
    double running = 0;
    for (std::size_t i = 0; i < block; ++i)
        running += power[i];
    for (std::size_t start = 0; start + block <= frames; start += hop) {
        if (start > 0) {
            // Slides the sum by one hop instead of adding up the whole block again: the oldest hop
            // leaves, the next one enters.
            for (std::size_t i = start - hop; i < start; ++i)
                running -= power[i];
            for (std::size_t i = start - hop + block; i < start + block; ++i)
                running += power[i];
        }
        blocks.push_back(running / static_cast<double>(block));
    }
    // The floor keeps log10 away from zero on digital silence.
    auto lufs = [](double meanSquare) { return -0.691 + 10.0 * std::log10(std::max(meanSquare, 1e-12)); };
    // Averages power, not decibels, over the blocks strictly above the gate; 0 means none passed.
    auto gatedMean = [&](double gate) {
        double sum = 0;
        std::size_t n = 0;
        for (double b : blocks)
            if (lufs(b) > gate) sum += b, ++n;
        return n ? sum / static_cast<double>(n) : 0.0;
    };
    double absolute = gatedMean(-70.0);
    if (absolute <= 0) return -70.0;
    // For two blocks at -20 and -40 the first mean is about -23, so the gate lies near -33, the
    // quiet block drops out and the result is -20.
    double relative = gatedMean(lufs(absolute) - 10.0);
    return relative > 0 ? lufs(relative) : -70.0;
}

double samplePeak(const std::vector<float>& samples) {
    double peak = 0;
    for (float s : samples)
        peak = std::max(peak, static_cast<double>(std::fabs(s)));
    return peak;
}

double meanValue(const std::vector<float>& samples) {
    double sum = 0;
    for (float s : samples)
        sum += s;
    return samples.empty() ? 0.0 : sum / static_cast<double>(samples.size());
}

}  // namespace sound
