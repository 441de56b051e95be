#pragma once
// A picture in memory: 8-bit RGBA pixels, rows from top to bottom, with the number of pixels that
// make one world unit (100 by default) and a pivot at its centre. Sprites are shared (a file loaded
// twice is one sprite); the display makes a texture of it on first draw.
//
// Decoding is bounded: at most kMaxBytes of input, PNG, JPEG, BMP or GIF only, and at most kMaxSide
// pixels per side, checked from the file header before anything is decoded. Bad bytes give no
// sprite and a log line, never a crash.

#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Sprite {
public:
    static constexpr std::size_t kMaxBytes = 16u << 20;
    static constexpr int kMaxSide = 4096;

    /// Decodes picture bytes; nullptr (and an error in the log naming `name`) when they are not a
    /// supported picture or are too big.
    static std::shared_ptr<Sprite> decode(std::string_view bytes, std::string_view name = "picture");
    /// An image file under assets/ ("sprites/coin.png"), loaded once; nullptr (logged) when it cannot be
    /// used.
    static std::shared_ptr<Sprite> load(std::string_view assetPath);
    /// A sprite from pixels (rows from top to bottom); nullptr when the sizes do not match.
    static std::shared_ptr<Sprite> fromPixels(int width, int height, std::vector<Color32> pixels,
                                              std::string name = "pixels");

    Sprite(int width, int height, std::vector<Color32> pixels, std::string name);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<Color32>& pixels() const { return pixels_; }
    const std::string& name() const { return name_; }
    /// Unique for the run; texture caches key on it.
    std::uint64_t id() const { return id_; }

    float pixelsPerUnit() const { return pixelsPerUnit_; }
    /// Values at or below 0 are ignored.
    void setPixelsPerUnit(float ppu) {
        if (ppu > 0.0f) pixelsPerUnit_ = ppu;
    }
    /// Size in world units at scale 1.
    Vec2 worldSize() const { return {width_ / pixelsPerUnit_, height_ / pixelsPerUnit_}; }

    /// Drawn with smooth (linear) filtering when scaled: pictures made from SVG art, which are
    /// drawn a little smaller than made. Images keep sharp pixels.
    bool smooth() const { return smooth_; }
    void setSmooth(bool smooth) { smooth_ = smooth; }

private:
    int width_;
    int height_;
    std::vector<Color32> pixels_;
    std::string name_;
    std::uint64_t id_;
    float pixelsPerUnit_ = 100.0f;
    bool smooth_ = false;
};

using SpritePtr = std::shared_ptr<Sprite>;

/// Scene files name images by their path under assets/ ("" or null: none); a missing or bad file
/// refuses the load.
template <>
struct FieldCodec<SpritePtr> {
    static void read(const FieldValue& v, SpritePtr& out) {
        readAssetField(
            v, out, [](const std::string& path) { return Sprite::load(path); }, "image");
    }
};

}  // namespace engine
