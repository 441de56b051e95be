/*
 * Turns WAV or Ogg Vorbis bytes into shared AudioClip objects and gets their samples ready for
 * playing. AudioClip::load looks in the cache of weak pointers first, then checks the path and
 * size, reads the file, and passes the bytes through decode and prepare before it caches the clip.
 * decode only measures the length from the headers; prepare later converts a WAV to 16-bit samples
 * or probes an Ogg stream, and remembers the outcome in the clip's mutable fields. A clip can
 * therefore have a length and still be refused by prepare.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/ClipReader.h"
#include "engine/data/Assets.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>

namespace engine {

namespace {

// Builds the value byte by byte, so neither the machine's byte order nor the alignment of p
// matters. The caller must have checked that four bytes are there.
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
    // i never passes n, and the test leaves room for a whole 8-byte chunk header, so the id and
    // size can be read.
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
            // Bytes divided by bytes per second: 176400 bytes at a byte rate of 88200 last 2.0
            // seconds.
            return static_cast<double>(amount) / byteRate;
        }
        // Chunks are padded to an even size that the size field does not count: a size of 5 gives
        // a step of 8 + 5 + 1 = 14.
        std::size_t step = 8 + static_cast<std::size_t>(size) + (size & 1u);
        // A chunk that claims more than the rest of the file ends the search, which keeps i within
        // n.
        if (step > n - i) break;
        i += step;
    }
    return -1.0;
}

// Ogg Vorbis: the identification header gives the sample rate, the last page's granule position
// the number of samples.
double oggLength(const unsigned char* p, std::size_t n) {
    // A page header is 27 bytes, and its last byte, at offset 26, counts the entries of the
    // segment table that follows. The first packet starts after that table, at 28 when there is
    // one entry.
    if (n < 28 || std::memcmp(p, "OggS", 4) != 0) return -1.0;
    std::size_t segments = p[26];
    std::size_t packet = 27 + segments;
    if (packet + 16 > n || p[packet] != 1 || std::memcmp(p + packet + 1, "vorbis", 6) != 0) return -1.0;
    std::uint32_t rate = le32(p + packet + 12);
    if (p[packet + 11] == 0 || rate == 0) return -1.0;
    // Searches backwards from n - 27, the last place where a whole page header fits, so the
    // granule bytes at i + 6 to i + 13 stay inside the buffer.
    for (std::size_t i = n - 27 + 1; i-- > 0;) {
        if (std::memcmp(p + i, "OggS", 4) != 0) continue;
        std::uint64_t granule = 0;
        // The granule position is stored low byte first, so the loop starts at the highest byte
        // and shifts the others in below it.
        for (int b = 7; b >= 0; --b)
            granule = (granule << 8) | p[i + 6 + b];
        if (granule == ~std::uint64_t{0}) continue;  // a page that ends no packet
        // Samples divided by rate: a granule position of 96000 at 48000 Hz gives 2.0 seconds.
        return static_cast<double>(granule) / rate;
    }
    return -1.0;
}

// The "fmt " and "data" chunks of a RIFF/WAVE file, or false.
struct WavLayout {
    std::uint16_t format = 0;  // 1 integer PCM, 3 float
    std::uint16_t channels = 0;
    std::uint32_t rate = 0;
    std::uint16_t bits = 0;
    // Points into the caller's bytes without owning them, so it is valid only while they live
    // unchanged.
    const unsigned char* data = nullptr;
    std::size_t dataBytes = 0;
};

// Walks the chunks as wavLength does, but keeps the format and the place of the samples. It stops
// at the first "data" chunk, which must come after "fmt ". When it returns false, `out` may be
// partly filled.
bool readWavLayout(const unsigned char* p, std::size_t n, WavLayout& out) {
    if (n < 12 || std::memcmp(p, "RIFF", 4) != 0 || std::memcmp(p + 8, "WAVE", 4) != 0) return false;
    std::size_t i = 12;
    bool haveFormat = false;
    while (i + 8 <= n) {
        std::uint32_t size = le32(p + i + 4);
        const unsigned char* body = p + i + 8;
        std::size_t available = n - (i + 8);
        if (std::memcmp(p + i, "fmt ", 4) == 0) {
            if (size < 16 || available < 16) return false;
            out.format = le16(body);
            out.channels = le16(body + 2);
            out.rate = le32(body + 4);
            out.bits = le16(body + 14);
            // WAVE_FORMAT_EXTENSIBLE carries the real format in the first two bytes of its sub-format.
            if (out.format == 0xFFFE && size >= 26 && available >= 26) out.format = le16(body + 24);
            haveFormat = true;
        } else if (std::memcmp(p + i, "data", 4) == 0) {
            if (!haveFormat) return false;
            out.data = body;
            out.dataBytes = size < available ? size : available;
            return true;
        }
        std::size_t step = 8 + static_cast<std::size_t>(size) + (size & 1u);
        if (step > n - i) break;
        i += step;
    }
    return false;
}

// One sample of a WAV body as -1..1.
float wavSample(const unsigned char* s, std::uint16_t format, std::uint16_t bits) {
    if (format == 3) {
        std::uint32_t u = le32(s);
        float f;
        std::memcpy(&f, &u, sizeof f);
        // NaN would pass through the later clamp, and rounding it to an integer has no defined
        // result, so non-finite samples become silence.
        return std::isfinite(f) ? f : 0.0f;
    }
    switch (bits) {
    case 8:
        // 8-bit WAV samples are unsigned around 128: 0 becomes -1.0, 128 becomes 0.0 and 255 about
        // 0.992.
        return (static_cast<int>(s[0]) - 128) / 128.0f;
    case 16:
        return static_cast<std::int16_t>(le16(s)) / 32768.0f;
    case 24: {
        // The three bytes go into the top of the 32-bit value, so the sample's sign bit becomes
        // the integer's and the 32-bit divisor fits: 0x800000 becomes -1.0.
        std::int32_t v = static_cast<std::int32_t>((std::uint32_t(s[0]) << 8) | (std::uint32_t(s[1]) << 16) |
                                                   (std::uint32_t(s[2]) << 24));
        return static_cast<float>(v / 2147483648.0);
    }
    // Only 32-bit integers arrive here, since convertWav refuses other widths before it reads a
    // sample.
    default:
        return static_cast<float>(static_cast<std::int32_t>(le32(s)) / 2147483648.0);
    }
}

// Weak pointers let a clip be freed when its last user drops it; the expired entry stays in the
// map until load replaces it. The transparent std::less<> allows lookup by string_view without
// building a string.
std::map<std::string, std::weak_ptr<AudioClip>, std::less<>>& cache() {
    static std::map<std::string, std::weak_ptr<AudioClip>, std::less<>> clips;
    return clips;
}

}  // namespace

// The first four bytes choose the parser; empty, short or unknown input gives -1.
double soundFileLength(std::string_view bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    if (bytes.size() >= 4 && std::memcmp(p, "RIFF", 4) == 0) return wavLength(p, bytes.size());
    if (bytes.size() >= 4 && std::memcmp(p, "OggS", 4) == 0) return oggLength(p, bytes.size());
    return -1.0;
}

// Measures the sound without converting samples, so a WAV in an unsupported encoding can pass here
// and fail in prepare.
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

bool AudioClip::convertWav() const {
    WavLayout wav;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes_.data());
    if (!readWavLayout(p, bytes_.size(), wav)) return false;
    // Accepting only these widths also keeps sampleBytes below from being zero.
    const bool integer = wav.format == 1 && (wav.bits == 8 || wav.bits == 16 || wav.bits == 24 || wav.bits == 32);
    const bool floating = wav.format == 3 && wav.bits == 32;
    if (!(integer || floating) || wav.channels < 1 || wav.channels > 2 || wav.rate < 4000 || wav.rate > 192000)
        return false;
    const std::size_t sampleBytes = wav.bits / 8u;
    // Whole frames only: 10 bytes of 16-bit stereo are 5 samples, which the division and
    // multiplication by 2 cut to 4.
    const std::size_t count = wav.dataBytes / sampleBytes / wav.channels * wav.channels;
    samples_.resize(count);
    float peak = 0.0f;
    for (std::size_t k = 0; k < count; ++k) {
        // Float files may go beyond full scale; after the clamp the rounded value lies in
        // -32767..32767 and fits 16 bits.
        float v = std::clamp(wavSample(wav.data + k * sampleBytes, wav.format, wav.bits), -1.0f, 1.0f);
        peak = std::max(peak, std::fabs(v));
        samples_[k] = static_cast<std::int16_t>(std::lround(v * 32767.0f));
    }
    channels_ = wav.channels;
    rate_ = static_cast<int>(wav.rate);
    peak_ = peak;
    return true;
}

// Does its work on the first call and returns the stored outcome afterwards, so a bad clip is
// logged once and not decoded again.
bool AudioClip::prepare() const {
    if (prepared_ == Prepared::Not) {
        bool ok = bytes_.empty();  // a silent placeholder plays nothing and needs nothing
        if (!ok && isOgg())
            ok = probeVorbis(bytes_, channels_, rate_);
        else if (!ok)
            ok = convertWav();
        prepared_ = ok ? Prepared::Ready : Prepared::Failed;
        if (!ok) log::error("The sound \"{}\" cannot be played: its samples cannot be decoded", name_);
    }
    return prepared_ == Prepared::Ready;
}

// Empty bytes are what prepare recognises as a silent clip. A negative or NaN length becomes 0.
std::shared_ptr<AudioClip> AudioClip::silent(std::string name, double seconds) {
    return std::make_shared<AudioClip>(std::move(name), std::string(), seconds > 0.0 ? seconds : 0.0);
}

std::shared_ptr<AudioClip> AudioClip::load(std::string_view assetPath) {
    auto& clips = cache();
    // An entry whose clip has been freed fails to lock, and the file is then read again.
    if (auto it = clips.find(assetPath); it != clips.end())
        if (auto clip = it->second.lock()) return clip;
    std::string file = Assets::path(assetPath);
    if (file.empty()) {
        log::error("The sound \"{}\" cannot be used: not a plain path under the assets folder", assetPath);
        return nullptr;
    }
    std::error_code error;
    auto size = std::filesystem::file_size(file, error);
    // Checking the size on disk first avoids reading an oversized file into memory. If the size
    // cannot be had, the error is reported below as an unreadable file.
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
    // Ready to play before the scene that names it opens, so the first play costs nothing.
    if (clip && !clip->prepare()) return nullptr;
    // Only usable clips are cached, so a refused path is tried again at the next load.
    if (clip) clips[std::string(assetPath)] = clip;
    return clip;
}

}  // namespace engine
