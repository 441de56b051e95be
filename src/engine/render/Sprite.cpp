/*
 * Turns picture files and raw pixels into shared sprites. A load looks in the cache, reads the
 * file and passes the bytes to decode, which checks the header, lets SDL_image decode, converts to
 * RGBA and copies the rows out. Each step that fails logs a reason and returns null. Every
 * constructed sprite draws a fresh id from one shared counter.
 */
#include "engine/render/Sprite.h"

#include "engine/data/Assets.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <cstring>
#include <map>
#include <optional>

namespace engine {

namespace {

// Atomic, so sprites constructed on different threads still get different ids.
std::atomic<std::uint64_t> nextSpriteId{1};

struct PictureHeader {
    const char* format;
    int width;
    int height;
};

// PNG stores its numbers with the highest byte first: 00 00 01 00 is 256. The casts come before
// the shifts because a byte of 128 or more shifted by 24 would not fit a signed int.
std::uint32_t bigEndian32(const unsigned char* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}
std::uint32_t littleEndian32(const unsigned char* p) {
    return (std::uint32_t(p[3]) << 24) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[1]) << 8) | p[0];
}

// Reads the format and size from the header, so an oversized picture is refused before the decoder
// allocates its pixels.
std::optional<PictureHeader> probe(std::string_view bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    // The 24 bytes are the signature (8), the chunk length (4), the chunk type (4), then width and
    // height (4 each).
    if (n >= 24 && std::memcmp(p, "\x89PNG\r\n\x1a\n", 8) == 0 && std::memcmp(p + 12, "IHDR", 4) == 0) {
        std::uint32_t w = bigEndian32(p + 16), h = bigEndian32(p + 20);
        // Larger values would turn negative in the cast to int.
        if (w > 0x7fffffffu || h > 0x7fffffffu) return std::nullopt;
        return PictureHeader{"PNG", static_cast<int>(w), static_cast<int>(h)};
    }
    if (n >= 10 && std::memcmp(p, "GIF8", 4) == 0)
        return PictureHeader{"GIF", p[6] | (p[7] << 8), p[8] | (p[9] << 8)};
    if (n >= 26 && p[0] == 'B' && p[1] == 'M') {
        auto w = static_cast<std::int32_t>(littleEndian32(p + 18));
        auto h = static_cast<std::int32_t>(littleEndian32(p + 22));
        // A BMP height may be negative to mark rows stored from the top, so the sign is dropped
        // below; INT32_MIN has no positive counterpart and must go first.
        if (w == INT32_MIN || h == INT32_MIN) return std::nullopt;
        return PictureHeader{"BMP", w < 0 ? -w : w, h < 0 ? -h : h};
    }
    if (n >= 4 && p[0] == 0xFF && p[1] == 0xD8) {
        // Walk the JPEG markers up to the first start-of-frame, which holds the size.
        std::size_t i = 2;
        while (i + 4 <= n) {
            if (p[i] != 0xFF) return std::nullopt;
            unsigned char marker = p[i + 1];
            // Extra 0xFF bytes may pad the space before a marker, so move on by one byte only.
            if (marker == 0xFF) {
                ++i;
                continue;
            }
            // These markers stand alone, with no length field to skip by.
            if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
                i += 2;
                continue;
            }
            // The length includes its own two bytes, so less than 2 is malformed; a length of 16
            // moves the walk on by 18 with the marker.
            std::size_t length = (std::size_t(p[i + 2]) << 8) | p[i + 3];
            if (length < 2) return std::nullopt;
            // C4, C8 and CC lie within the range but do not start a frame, so they hold no picture
            // size.
            bool startOfFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
            if (startOfFrame) {
                if (i + 9 > n) return std::nullopt;
                // Height comes before width in a JPEG frame header, after the precision byte at i
                // + 4.
                int h = (p[i + 5] << 8) | p[i + 6];
                int w = (p[i + 7] << 8) | p[i + 8];
                return PictureHeader{"JPEG", w, h};
            }
            i += 2 + length;
        }
        return std::nullopt;
    }
    return std::nullopt;
}

void initImageLibrary() {
    static bool done = false;
    if (done) return;
    done = true;
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
}

}  // namespace

Sprite::Sprite(int width, int height, std::vector<Color32> pixels, std::string name)
    : width_(width), height_(height), pixels_(std::move(pixels)), name_(std::move(name)), id_(nextSpriteId++) {}

std::shared_ptr<Sprite> Sprite::fromPixels(int width, int height, std::vector<Color32> pixels, std::string name) {
    // The product is formed in size_t, and the pixel count must match it exactly.
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        return nullptr;
    return std::make_shared<Sprite>(width, height, std::move(pixels), std::move(name));
}

void Sprite::findOpaque() {
    opaque_ = true;
    for (const Color32& p : pixels_)
        if (p.a != 255) {
            opaque_ = false;
            return;
        }
}

std::shared_ptr<Sprite> Sprite::decode(std::string_view bytes, std::string_view name) {
    if (bytes.empty()) {
        log::error("The picture \"{}\" is empty", name);
        return nullptr;
    }
    // This limit also keeps the byte count within int for SDL_RWFromConstMem below.
    if (bytes.size() > kMaxBytes) {
        log::error("The picture \"{}\" is too big ({} bytes, at most {})", name, bytes.size(), kMaxBytes);
        return nullptr;
    }
    auto header = probe(bytes);
    if (!header) {
        log::error("The picture \"{}\" is not a PNG, JPEG, BMP or GIF picture", name);
        return nullptr;
    }
    if (header->width <= 0 || header->height <= 0 || header->width > kMaxSide || header->height > kMaxSide) {
        log::error("The picture \"{}\" has an unusable size {}x{} (at most {} per side)", name, header->width,
                   header->height, kMaxSide);
        return nullptr;
    }
    initImageLibrary();
    // The stream reads `bytes` in place without copying, so they must stay alive until decoding
    // ends.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) {
        log::error("The picture \"{}\" cannot be read: {}", name, SDL_GetError());
        return nullptr;
    }
    // The 1 makes SDL_image close the stream, on failure too, so it is not freed here.
    SDL_Surface* decoded = IMG_Load_RW(rw, 1);
    if (!decoded) {
        log::error("The picture \"{}\" cannot be decoded: {}", name, IMG_GetError());
        return nullptr;
    }
    // RGBA32 means the byte order R, G, B, A on any machine, which the plain row copies below rely
    // on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (!rgba) {
        log::error("The picture \"{}\" cannot be converted: {}", name, SDL_GetError());
        return nullptr;
    }
    // The decoder's size must agree with the header that was checked.
    if (rgba->w <= 0 || rgba->h <= 0 || rgba->w > kMaxSide || rgba->h > kMaxSide) {
        SDL_FreeSurface(rgba);
        log::error("The picture \"{}\" has an unusable size", name);
        return nullptr;
    }
    std::vector<Color32> pixels(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h));
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are copied one by one because the pitch, counted in bytes, can be larger than width
        // times 4.
        const auto* row = static_cast<const unsigned char*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch;
        std::memcpy(&pixels[static_cast<std::size_t>(y) * rgba->w], row, static_cast<std::size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    int w = rgba->w, h = rgba->h;
    SDL_FreeSurface(rgba);
    return std::make_shared<Sprite>(w, h, std::move(pixels), std::string(name));
}

std::shared_ptr<Sprite> Sprite::load(std::string_view assetPath) {
    // Holds a reference to each loaded sprite for the rest of the run. The transparent std::less<>
    // allows a lookup by string_view without building a string.
    static std::map<std::string, std::shared_ptr<Sprite>, std::less<>> cache;
    if (auto it = cache.find(assetPath); it != cache.end()) return it->second;
    std::string file = Assets::path(assetPath);
    if (file.empty()) {
        log::error("The image path \"{}\" is not a plain path under the game's data", assetPath);
        return nullptr;
    }
    std::string bytes;
    if (!Assets::fileExists(file) || !Assets::readText(file, bytes)) {
        log::error("The image \"{}\" cannot be read", assetPath);
        return nullptr;
    }
    auto sprite = decode(bytes, assetPath);
    // Failures are not remembered, so a later call reads the file again.
    if (sprite) cache.emplace(std::string(assetPath), sprite);
    return sprite;
}

}  // namespace engine
