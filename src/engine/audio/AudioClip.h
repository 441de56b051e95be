#pragma once
// A sound: a WAV or OGG (Vorbis) file under assets/, loaded once and shared. Its length is read from
// the file itself, so the silent backend of headless runs and tests knows when a sound ends without
// an audio device. Files above kMaxBytes, of another format or damaged give no clip and a log line.

#include "engine/core/TypeRegistry.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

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
    /// The file's bytes (the mixer backend decodes them on first play).
    const std::string& bytes() const { return bytes_; }

    /// The backend's decoded form of the clip (owned by the clip, freed with it).
    void* backendData() const { return backendData_.get(); }
    void setBackendData(std::shared_ptr<void> data) const { backendData_ = std::move(data); }

    AudioClip(std::string name, std::string bytes, double length)
        : name_(std::move(name)), bytes_(std::move(bytes)), length_(length) {}

private:
    std::string name_;
    std::string bytes_;
    double length_;
    mutable std::shared_ptr<void> backendData_;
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
