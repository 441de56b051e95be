#pragma once
// A sound: a WAV or OGG (Vorbis) file under assets/, loaded once and shared. Its length is read from
// the file itself, so the silent backend of headless runs and tests knows when a sound ends without
// an audio device. Files above kMaxBytes, of another format or damaged give no clip and a log line.
//
// The mixer (Mixer.h) reads a WAV's samples from memory (converted to 16 bits once, when the clip is
// prepared) and decodes an OGG while it plays, so long music costs no more memory than its file.
// A clip loaded from the assets is prepared as it loads: a body that cannot be played refuses it.

#include "engine/core/TypeRegistry.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip {
public:
    static constexpr std::size_t kMaxBytes = 32u << 20;

    /// A sound file under assets/ ("sounds/hit.wav"), loaded once; nullptr (logged) when unusable.
    static std::shared_ptr<AudioClip> load(std::string_view assetPath);
    /// Reads sound bytes (WAV or OGG); nullptr (logged, naming `name`) when they are not usable.
    static std::shared_ptr<AudioClip> decode(std::string bytes, std::string name);
    /// A silent clip of a given length (tests, placeholders).
    static std::shared_ptr<AudioClip> silent(std::string name, double seconds);

    const std::string& name() const { return name_; }
    /// Length in seconds.
    double length() const { return length_; }
    /// The file's bytes (an OGG is decoded from them while it plays).
    const std::string& bytes() const { return bytes_; }
    bool isOgg() const { return bytes_.size() >= 4 && bytes_.compare(0, 4, "OggS") == 0; }

    /// Makes the clip ready for the mixer: a WAV's samples are converted, an OGG's stream is opened
    /// once to check it. False (logged once) when the sound cannot be played; true for a silent clip.
    bool prepare() const;
    /// A prepared WAV's samples: interleaved 16-bit, `channels()` per frame at `sampleRate()`.
    const std::vector<std::int16_t>& samples() const { return samples_; }
    int channels() const { return channels_; }
    int sampleRate() const { return rate_; }
    /// The largest sample of a prepared WAV, 0..1 (1 for an OGG, whose peak is not read ahead).
    float peak() const { return peak_; }

    AudioClip(std::string name, std::string bytes, double length)
        : name_(std::move(name)), bytes_(std::move(bytes)), length_(length) {}

private:
    enum class Prepared { Not, Ready, Failed };
    bool convertWav() const;

    std::string name_;
    std::string bytes_;
    double length_;
    mutable Prepared prepared_ = Prepared::Not;
    mutable std::vector<std::int16_t> samples_;
    mutable int channels_ = 0;
    mutable int rate_ = 0;
    mutable float peak_ = 1.0f;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

/// Length in seconds of WAV or OGG bytes, or a negative value when they are not a usable sound.
double soundFileLength(std::string_view bytes);

/// Scene files name sounds by their path under assets/ ("" or null: none); an unusable file refuses
/// the load.
template <>
struct FieldCodec<AudioClipPtr> {
    static void read(const FieldValue& v, AudioClipPtr& out) {
        readAssetField(
            v, out, [](const std::string& path) { return AudioClip::load(path); }, "sound");
    }
};

}  // namespace engine
