#pragma once
// Reading and writing the renderer's sound files: 16-bit WAV, and Ogg Vorbis through libvorbis
// (with a fixed stream serial, so the same samples always give the same file).

#include <string>
#include <vector>

namespace sound {

struct Sound {
    int rate = 44100;
    int channels = 1;
    std::vector<float> samples;  // interleaved
    double seconds() const { return samples.empty() ? 0.0 : double(samples.size()) / channels / rate; }
};

bool writeWav(const std::string& file, const Sound& sound);
bool writeOgg(const std::string& file, const Sound& sound, float quality);
/// Reads a WAV (8/16-bit integer or 32-bit float) or an Ogg Vorbis file; false with `error` set.
bool readSound(const std::string& file, Sound& out, std::string& error);

}  // namespace sound
