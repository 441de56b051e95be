#include "engine/audio/AudioClip.h"

#include "engine/data/Assets.h"
#include "engine/core/Log.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>

namespace engine {

namespace {

std::uint32_t le32(const unsigned char* p) {
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
           (std::uint32_t(p[3]) << 24);
}
std::uint16_t le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

// RIFF/WAVE: the "fmt " chunk gives the byte rate, the "data" chunk the amount of sound.
double wavLength(const unsigned char* p, std::size_t n) {
    if (n < 12 || std::memcmp(p, "RIFF", 4) != 0 || std::memcmp(p + 8, "WAVE", 4) != 0) return -1.0;
    std::size_t i = 12;
    std::uint32_t byteRate = 0;
    std::uint16_t channels = 0;
    while (i + 8 <= n) {
        std::uint32_t size = le32(p + i + 4);
        const unsigned char* body = p + i + 8;
        std::size_t available = n - (i + 8);
        if (std::memcmp(p + i, "fmt ", 4) == 0) {
            if (size < 16 || available < 16) return -1.0;
            channels = le16(body + 2);
            std::uint32_t rate = le32(body + 4);
            byteRate = le32(body + 8);
            if (channels == 0 || rate == 0 || byteRate == 0) return -1.0;
        } else if (std::memcmp(p + i, "data", 4) == 0) {
            if (byteRate == 0) return -1.0;                            // data before its format
            std::size_t amount = size < available ? size : available;  // a cut file plays what it has
            return static_cast<double>(amount) / byteRate;
        }
        std::size_t step = 8 + static_cast<std::size_t>(size) + (size & 1u);
        if (step > n - i) break;
        i += step;
    }
    return -1.0;
}

// Ogg Vorbis: the identification header gives the sample rate, the last page's granule position
// the number of samples.
double oggLength(const unsigned char* p, std::size_t n) {
    if (n < 28 || std::memcmp(p, "OggS", 4) != 0) return -1.0;
    std::size_t segments = p[26];
    std::size_t packet = 27 + segments;
    if (packet + 16 > n || p[packet] != 1 || std::memcmp(p + packet + 1, "vorbis", 6) != 0) return -1.0;
    std::uint32_t rate = le32(p + packet + 12);
    if (p[packet + 11] == 0 || rate == 0) return -1.0;
    for (std::size_t i = n - 27 + 1; i-- > 0;) {
        if (std::memcmp(p + i, "OggS", 4) != 0) continue;
        std::uint64_t granule = 0;
        for (int b = 7; b >= 0; --b)
            granule = (granule << 8) | p[i + 6 + b];
        if (granule == ~std::uint64_t{0}) continue;  // a page that ends no packet
        return static_cast<double>(granule) / rate;
    }
    return -1.0;
}

std::map<std::string, std::weak_ptr<AudioClip>, std::less<>>& cache() {
    static std::map<std::string, std::weak_ptr<AudioClip>, std::less<>> clips;
    return clips;
}

}  // namespace

double soundFileLength(std::string_view bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    if (bytes.size() >= 4 && std::memcmp(p, "RIFF", 4) == 0) return wavLength(p, bytes.size());
    if (bytes.size() >= 4 && std::memcmp(p, "OggS", 4) == 0) return oggLength(p, bytes.size());
    return -1.0;
}

std::shared_ptr<AudioClip> AudioClip::decode(std::string bytes, std::string name) {
    if (bytes.size() > kMaxBytes) {
        log::error("The sound \"{}\" cannot be used: it is larger than {} bytes", name, kMaxBytes);
        return nullptr;
    }
    double length = soundFileLength(bytes);
    if (length < 0.0) {
        log::error("The sound \"{}\" cannot be used: not a WAV or OGG Vorbis sound", name);
        return nullptr;
    }
    return std::make_shared<AudioClip>(std::move(name), std::move(bytes), length);
}

std::shared_ptr<AudioClip> AudioClip::silent(std::string name, double seconds) {
    return std::make_shared<AudioClip>(std::move(name), std::string(), seconds > 0.0 ? seconds : 0.0);
}

std::shared_ptr<AudioClip> AudioClip::load(std::string_view assetPath) {
    auto& clips = cache();
    if (auto it = clips.find(assetPath); it != clips.end())
        if (auto clip = it->second.lock()) return clip;
    std::string file = Assets::path(assetPath);
    if (file.empty()) {
        log::error("The sound \"{}\" cannot be used: not a plain path under the assets folder", assetPath);
        return nullptr;
    }
    std::error_code error;
    auto size = std::filesystem::file_size(file, error);
    if (!error && size > kMaxBytes) {
        log::error("The sound \"{}\" cannot be used: it is larger than {} bytes", assetPath, kMaxBytes);
        return nullptr;
    }
    std::string bytes;
    if (error || !Assets::readText(file, bytes)) {
        log::error("The sound \"{}\" cannot be read", assetPath);
        return nullptr;
    }
    auto clip = decode(std::move(bytes), std::string(assetPath));
    if (clip) clips[std::string(assetPath)] = clip;
    return clip;
}

}  // namespace engine
