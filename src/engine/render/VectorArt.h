#pragma once
// A picture authored as SVG (assets/art/..., flat fills, strokes and gradients; no text, no
// filters). It is kept as text and turned into pixels by SDL2_image at the size the screen needs:
// sizes go in steps of about 9 % (an eighth of an octave), each step is rasterised once, on its
// first use, and kept, so a steady frame never rasterises; a window resize or a camera zoom that
// crosses a step makes one new picture. At most kMaxSizes steps are kept per picture; the one used
// longest ago goes first (never one used in the frame being drawn).
//
//   ArtPtr art = VectorArt::load("art/fighter/head.svg");
//   const Sprite* pixels = art->rasterFor({48.0f, 48.0f});   // >= 48 x 48 pixels, natural shape
//
// Files are checked when loaded: at most kMaxBytes of UTF-8 text with an <svg> root whose viewBox
// (or width and height) gives its size, and it must rasterise; a bad file gives no art and a log
// line, and a scene naming it is refused.

#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Sprite.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class VectorArt {
public:
    static constexpr std::size_t kMaxBytes = 512u << 10;
    static constexpr int kMaxSizes = 8;
    /// Steps per doubling of the size.
    static constexpr int kStepsPerOctave = 8;

    /// The SVG file at a path under assets/ ("art/ui/coin.svg"), loaded once; nullptr (logged)
    /// when it cannot be used.
    static std::shared_ptr<VectorArt> load(std::string_view assetPath);
    /// Art from SVG text (tests, generated pictures); nullptr (logged, naming `name`) when bad.
    static std::shared_ptr<VectorArt> fromText(std::string text, std::string name);

    const std::string& name() const { return name_; }
    /// The size of its view box, in SVG units; width / height is its natural shape.
    Vec2 naturalSize() const { return natural_; }
    float aspect() const { return natural_.x / natural_.y; }

    /// Pixels of the picture in its natural shape, at least `pixels` wide and high (the size step
    /// at or above), made on first use. nullptr when it cannot be drawn (logged once).
    const Sprite* rasterFor(Vec2 pixels);
    /// The size step that rasterFor uses for `pixels` (steps of 2^(1/kStepsPerOctave) of the
    /// natural size; 0 is the natural size).
    int stepFor(Vec2 pixels) const;
    /// Pictures made by this art so far.
    int rasterCount() const { return rasterCount_; }

    /// Called by the renderer at the start of every frame it builds.
    static void beginFrame();
    /// Pictures made by every art since the process started (rasterising costs; counted per frame).
    static std::uint64_t totalRasters();

    VectorArt(std::string text, std::string name, Vec2 natural);

private:
    struct Size {
        int step = 0;
        SpritePtr pixels;
        std::uint64_t lastFrame = 0;
    };
    SpritePtr rasterise(int step) const;

    std::string text_;
    std::string name_;
    Vec2 natural_;
    std::array<Size, kMaxSizes> sizes_{};
    int used_ = 0;  // entries of sizes_ in use
    int rasterCount_ = 0;
    bool failed_ = false;
};

using ArtPtr = std::shared_ptr<VectorArt>;

/// Scene files name SVG art by its path under assets/ ("" or null: none); a missing or bad file
/// refuses the load.
template <>
struct FieldCodec<ArtPtr> {
    static void read(const FieldValue& v, ArtPtr& out) {
        readAssetField(
            v, out, [](const std::string& path) { return VectorArt::load(path); }, "SVG art");
    }
};

}  // namespace engine
