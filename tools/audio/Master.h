#pragma once
// The last steps of every rendered sound: loudness normalisation (music) or peak normalisation
// (effects), with a look-ahead limiter that keeps every sample under the ceiling.

#include "SoundFiles.h"

namespace sound {

struct Measures {
    double seconds = 0, lufs = -70, peak = 0, dc = 0;
    double seam = 0;  // a loop's jump from its last frame to its first, relative to its usual step
};

Measures measure(const Sound& sound, bool loop);

/// Scales a piece to `targetLufs` and limits it under `ceiling` (a loop limits round its end).
void normaliseLoudness(Sound& sound, double targetLufs, double ceiling, bool loop);
/// Scales an effect so that its peak is `peak`.
void normalisePeak(Sound& sound, double peak);

}  // namespace sound
