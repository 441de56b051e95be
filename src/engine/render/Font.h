#pragma once
// The game's fonts at a pixel size, turned into pictures of text: the body font for reading
// (assets/fonts/DejaVuSans.ttf, DejaVuSans-Bold.ttf for bold texts) and the display font for titles,
// banners and buttons (assets/fonts/LeagueSpartan-ExtraBold.otf, always heavy). Fonts are opened
// once per size and kept for the run.

#include "engine/render/Sprite.h"

#include <string_view>

namespace engine {

/// Where a text sits in its rectangle; a picture's lines line up on the same side (left, centred or right).
enum class TextAlignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

/// Which of the game's fonts a text is set in.
enum class FontFace { Body, Display };

class Font {
public:
    static constexpr int kMaxPixelSize = 512;

    /// The font at `pixelSize` (clamped to 1..kMaxPixelSize), or nullptr (logged once) when the
    /// font file cannot be used.
    static Font* get(int pixelSize, bool bold = false, FontFace face = FontFace::Body);

    /// A white picture of `text` (UTF-8; "\n" breaks lines), its lines broken at `wrapWidth`
    /// pixels when above 0 and lined up left, centred or right as `alignment` says. nullptr for an
    /// empty text or when it cannot be drawn (logged).
    SpritePtr render(std::string_view text, int wrapWidth, TextAlignment alignment) const;
    /// Height of one line in pixels.
    int lineHeight() const;

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

private:
    explicit Font(void* handle) : handle_(handle) {}
    void* handle_;  // TTF_Font
};

}  // namespace engine
