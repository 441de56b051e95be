#pragma once
// A text widget: UTF-8 `text` in one of the game's fonts (`font`: the body font, DejaVu Sans, or the
// display font of titles and buttons, League Spartan), `fontSize` in canvas units, drawn in `color`
// (over a `shadow` of its own shape, offset by `shadowOffset`, when the shadow's alpha is above 0),
// placed inside its rectangle by `alignment`, and wrapped at the rectangle's width when `wrap` is set.
// With `shrinkToFit`, a text too wide or too tall for its rectangle is set smaller until it fits
// (never below half its size). The picture of the text is only re-made when the text, the size, the
// font, the alignment, the wrap width, the rectangle (when shrinking) or the canvas scale changes (a
// colour change re-makes nothing).

#include "engine/render/Font.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Widget.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Text : public Widget {
public:
    std::string text;   // what is shown (UTF-8)
    int fontSize = 36;  // canvas units (letter height)
    TextAlignment alignment = TextAlignment::Center;
    bool wrap = true;  // break lines at the rectangle's width
    bool bold = false;
    FontFace font = FontFace::Body;
    Color shadow{0.0f, 0.0f, 0.0f, 0.0f};  // drawn under the text when its alpha is above 0
    Vec2 shadowOffset{0.0f, -4.0f};        // canvas units
    bool shrinkToFit = false;

    Text() { acceptsTaps = false; }

    const std::string& currentText() const { return text; }
    void setText(std::string value) { text = std::move(value); }

    /// The picture of the text at the current screen scale (re-made only when needed), or nullptr
    /// for an empty text or when the font cannot be used. Its size is in screen pixels.
    const Sprite* rendered() const;
    /// How many text pictures have been made in this run (all texts together).
    static std::uint64_t remakeCount();

    void draw(UiDrawList& list) const override;

private:
    // The key of the last made picture.
    mutable SpritePtr picture_;
    mutable std::string madeText_;
    mutable int madePixelSize_ = -1;
    mutable int madeWrapWidth_ = -1;
    mutable bool madeBold_ = false;
    mutable FontFace madeFace_ = FontFace::Body;
    mutable int madeFitWidth_ = -1;  // the rectangle's pixels the picture was shrunk to (shrinkToFit)
    mutable int madeFitHeight_ = -1;
    mutable TextAlignment madeAlignment_{};  // wrapped lines are laid out in the picture by it
    mutable bool madeOnce_ = false;
};

}  // namespace engine
