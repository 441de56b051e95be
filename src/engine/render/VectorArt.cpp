/*
 * Turns SVG text into sprites at the size asked for and keeps several sizes of each picture.
 * load() reads a file and hands its text to fromText(), which returns art only after checking the
 * text, the root's size and one trial raster. rasterFor() turns a pixel size into a step, then
 * reuses the kept entry for that step or rasterises a new one. All art shares one frame counter:
 * beginFrame() has to run before a frame's rasterFor() calls, since an entry stamped with the
 * current frame is not replaced.
 */
#include "engine/render/VectorArt.h"

#include "engine/core/Log.h"
#include "engine/data/Assets.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <vector>

namespace engine {

namespace {

std::uint64_t frameNumber = 1;
std::uint64_t rastersMade = 0;

// The value of attribute `name` inside the tag text `tag`, or nothing.
std::optional<std::string_view> attribute(std::string_view tag, std::string_view name) {
    std::size_t at = 0;
    while ((at = tag.find(name, at)) != std::string_view::npos) {
        // A match has to follow white space, so looking for "width" passes over the end of
        // "stroke-width".
        const bool startsWord = at > 0 && (tag[at - 1] == ' ' || tag[at - 1] == '\n' || tag[at - 1] == '\t' ||
                                           tag[at - 1] == '\r');
        std::size_t p = at + name.size();
        // Moving on before the tests lets each `continue` search past this match instead of
        // finding it again.
        at = p;
        if (!startsWord) continue;
        while (p < tag.size() && tag[p] == ' ')
            ++p;
        if (p >= tag.size() || tag[p] != '=') continue;
        ++p;
        while (p < tag.size() && tag[p] == ' ')
            ++p;
        if (p >= tag.size() || (tag[p] != '"' && tag[p] != '\'')) return std::nullopt;
        const char quote = tag[p];
        const std::size_t end = tag.find(quote, p + 1);
        if (end == std::string_view::npos) return std::nullopt;
        return tag.substr(p + 1, end - p - 1);
    }
    return std::nullopt;
}

// Up to `count` numbers separated by spaces or commas; false when fewer are found.
bool numbers(std::string_view text, float* out, int count) {
    // strtof needs a terminating zero, which a string_view does not promise.
    std::string copy(text);
    const char* p = copy.c_str();
    for (int i = 0; i < count; ++i) {
        while (*p == ' ' || *p == ',' || *p == '\t' || *p == '\n')
            ++p;
        char* end = nullptr;
        const float v = std::strtof(p, &end);
        // `end == p` means no number was read. Text after the last number is ignored, so "64px"
        // reads as 64.
        if (end == p || !std::isfinite(v)) return false;
        out[i] = v;
        p = end;
    }
    return true;
}

// The size of the picture from its <svg> root: the view box, else width and height.
std::optional<Vec2> naturalSizeOf(std::string_view text) {
    const std::size_t open = text.find("<svg");
    if (open == std::string_view::npos) return std::nullopt;
    const std::size_t close = text.find('>', open);
    if (close == std::string_view::npos) return std::nullopt;
    const std::string_view tag = text.substr(open, close - open);
    float v[4] = {};
    // "0 0 64 32" gives 64 x 32; the first two numbers are read but not used. An unusable box
    // falls through to width and height.
    if (auto box = attribute(tag, "viewBox"); box && numbers(*box, v, 4) && v[2] > 0.0f && v[3] > 0.0f)
        return Vec2{v[2], v[3]};
    float w = 0.0f, h = 0.0f;
    auto width = attribute(tag, "width"), height = attribute(tag, "height");
    if (width && height && numbers(*width, &w, 1) && numbers(*height, &h, 1) && w > 0.0f && h > 0.0f)
        return Vec2{w, h};
    return std::nullopt;
}

bool isText(std::string_view bytes) {
    // The bytes must be unsigned: as negative chars, those of multi-byte UTF-8 would fall below
    // 0x20 and be refused.
    for (unsigned char c : bytes)
        if (c == 0 || (c < 0x20 && c != '\n' && c != '\r' && c != '\t')) return false;
    return true;
}

}  // namespace

VectorArt::VectorArt(std::string text, std::string name, Vec2 natural)
    : text_(std::move(text)), name_(std::move(name)), natural_(natural) {}

std::shared_ptr<VectorArt> VectorArt::fromText(std::string text, std::string name) {
    if (text.empty() || text.size() > kMaxBytes) {
        log::error("The SVG art \"{}\" is empty or too big ({} bytes, at most {})", name, text.size(),
                   kMaxBytes);
        return nullptr;
    }
    if (!isText(text)) {
        log::error("The SVG art \"{}\" is not text", name);
        return nullptr;
    }
    auto natural = naturalSizeOf(text);
    if (!natural || natural->x > Sprite::kMaxSide || natural->y > Sprite::kMaxSide) {
        log::error("The SVG art \"{}\" has no <svg> root with a usable viewBox or width and height", name);
        return nullptr;
    }
    // The trial calls rasterise() directly, so it fills no entry of sizes_ and leaves rasterCount_
    // alone. Art of 64 x 32 is tried at step -8, which is 32 x 16 pixels.
    auto art = std::make_shared<VectorArt>(std::move(text), std::move(name), *natural);
    // It must draw: a small picture now tells a broken file at load time, not in play.
    if (!art->rasterise(art->stepFor({16.0f, 16.0f}))) return nullptr;
    return art;
}

std::shared_ptr<VectorArt> VectorArt::load(std::string_view assetPath) {
    static std::map<std::string, std::shared_ptr<VectorArt>, std::less<>> cache;
    // The cache shares ownership, so loaded art and its kept sizes live on when no scene uses
    // them. Failures are not stored: a bad path is tried and logged again on the next call.
    if (auto it = cache.find(assetPath); it != cache.end()) return it->second;
    std::string file = Assets::path(assetPath);
    if (file.empty()) {
        log::error("The art path \"{}\" is not a plain path under the game's data", assetPath);
        return nullptr;
    }
    std::string text;
    if (!Assets::fileExists(file) || !Assets::readText(file, text)) {
        log::error("The SVG art \"{}\" cannot be read", assetPath);
        return nullptr;
    }
    auto art = fromText(std::move(text), std::string(assetPath));
    if (art) cache.emplace(std::string(assetPath), art);
    return art;
}

int VectorArt::stepFor(Vec2 pixels) const {
    // The larger ratio covers both sides, and a side given as 0 leaves the choice to the other.
    // For 64 x 32 art asked for {48, 48}, the ratios are 0.75 and 1.5; log2(1.5) * 8 is about
    // 4.68, so step 5, drawn as 99 x 50.
    const float scale = std::max(pixels.x / natural_.x, pixels.y / natural_.y);
    // Written as a negation so that NaN also ends here, with 1/256 of the natural size.
    if (!(scale > 0.0f)) return -8 * kStepsPerOctave;
    // The small subtraction stops rounding error from lifting an exact size to the next step:
    // scale 2 stays at step 8, not 9. The clamp keeps the cast to int in range.
    const float steps = std::ceil(std::log2(scale) * kStepsPerOctave - 1e-3f);
    return static_cast<int>(std::clamp(steps, -12.0f * kStepsPerOctave, 12.0f * kStepsPerOctave));
}

SpritePtr VectorArt::rasterise(int step) const {
    float scale = std::exp2(static_cast<float>(step) / kStepsPerOctave);
    // Never beyond the largest picture the renderer takes.
    scale = std::min(scale, static_cast<float>(Sprite::kMaxSide) / std::max(natural_.x, natural_.y));
    // A very flat or narrow picture still gets at least one pixel on each side.
    const int w = std::max(1, static_cast<int>(std::ceil(natural_.x * scale - 1e-3f)));
    const int h = std::max(1, static_cast<int>(std::ceil(natural_.y * scale - 1e-3f)));
    // Counted before drawing, so failed attempts and load-time trials are in the total too.
    ++rastersMade;
    // This reads text_ in place without copying it, and kMaxBytes keeps the length within an int.
    SDL_RWops* rw = SDL_RWFromConstMem(text_.data(), static_cast<int>(text_.size()));
    if (!rw) {
        log::error("The SVG art \"{}\" cannot be read: {}", name_, SDL_GetError());
        return nullptr;
    }
    SDL_Surface* drawn = IMG_LoadSizedSVG_RW(rw, w, h);
    // The SVG loader leaves the stream open, so it is closed here whether or not drawing worked.
    SDL_RWclose(rw);
    if (!drawn) {
        log::error("The SVG art \"{}\" cannot be drawn: {}", name_, IMG_GetError());
        return nullptr;
    }
    // RGBA32 means the byte order R, G, B, A on any machine, which the row copy below relies on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(drawn);
    if (!rgba || rgba->w <= 0 || rgba->h <= 0 || rgba->w > Sprite::kMaxSide || rgba->h > Sprite::kMaxSide) {
        if (rgba) SDL_FreeSurface(rgba);
        log::error("The SVG art \"{}\" cannot be drawn at {}x{}", name_, w, h);
        return nullptr;
    }
    std::vector<Color32> pixels(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h));
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are copied one by one because pitch may include padding beyond four bytes a pixel.
        const auto* row =
            static_cast<const unsigned char*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch;
        std::memcpy(&pixels[static_cast<std::size_t>(y) * rgba->w], row,
                    static_cast<std::size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    // The size is saved first, as the surface cannot be read once freed.
    const int pw = rgba->w, ph = rgba->h;
    SDL_FreeSurface(rgba);
    SpritePtr sprite = Sprite::fromPixels(pw, ph, std::move(pixels), name_);
    if (sprite) sprite->setSmooth(true);
    return sprite;
}

// The entry keeps ownership of the returned sprite. Ask again every frame rather than storing the
// pointer, since a later frame may replace that entry.
const Sprite* VectorArt::rasterFor(Vec2 pixels) {
    if (failed_) return nullptr;
    const int step = stepFor(pixels);
    Size* nearest = nullptr;
    for (int i = 0; i < used_; ++i) {
        Size& s = sizes_[static_cast<std::size_t>(i)];
        if (s.step == step) {
            // The stamp protects this entry from replacement for the rest of the frame.
            s.lastFrame = frameNumber;
            return s.pixels.get();
        }
        if (!nearest || std::abs(s.step - step) < std::abs(nearest->step - step)) nearest = &s;
    }
    // A new size: into a free entry, else over the one used longest ago (never one of this frame,
    // whose pixels the frame being built may already point at).
    const bool fresh = used_ < kMaxSizes;
    Size* slot = fresh ? &sizes_[static_cast<std::size_t>(used_)] : nullptr;
    if (!slot)
        for (Size& s : sizes_)
            if (s.lastFrame != frameNumber && (!slot || s.lastFrame < slot->lastFrame)) slot = &s;
    // No slot means all entries are filled and stamped with this frame, so the loop above has set
    // `nearest`.
    if (!slot) {
        nearest->lastFrame = frameNumber;  // every kept size is in use now: the closest one serves
        return nearest->pixels.get();
    }
    // Made before the slot is touched, so a failure leaves the kept sizes and used_ as they were.
    SpritePtr made = rasterise(step);
    if (!made) {
        failed_ = true;  // logged once; drawn as nothing from now on
        return nullptr;
    }
    if (fresh) ++used_;
    slot->step = step;
    slot->pixels = std::move(made);
    slot->lastFrame = frameNumber;
    ++rasterCount_;
    return slot->pixels.get();
}

// From here on, entries stamped in earlier frames may be replaced again.
void VectorArt::beginFrame() { ++frameNumber; }

std::uint64_t VectorArt::totalRasters() { return rastersMade; }

}  // namespace engine
