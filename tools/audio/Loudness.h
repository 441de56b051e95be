#pragma once
// Loudness after ITU-R BS.1770-4: K-weighting (a high shelf and a high-pass), mean square in
// 400 ms blocks overlapping by 75 %, an absolute gate at -70 LUFS and a relative gate 10 LU below
// the ungated level. Stereo, both channels weighted 1. The same figure ffmpeg's ebur128 filter
// reports for a file, to within a tenth of a unit.

#include <vector>

namespace sound {

/// Integrated loudness in LUFS of interleaved stereo at `rate`; -70 or less for near silence.
double integratedLoudness(const std::vector<float>& stereo, int rate);
/// The largest absolute sample.
double samplePeak(const std::vector<float>& samples);
/// The mean of the samples (a DC offset shows here).
double meanValue(const std::vector<float>& samples);

}  // namespace sound
