/*
 * Turns a string into a picture in screen pixels and places it in the widget's rectangle. draw
 * asks rendered for the picture; rendered works out the pixel size and limits from the canvas
 * scale, returns the kept picture if nothing in its key has changed, and otherwise renders a new
 * one. draw then converts the picture's size back to canvas units to align it.
 */
#include "engine/ui/Text.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/Font.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiDrawList.h"

#include <cmath>

namespace engine {

namespace {

std::uint64_t remakes = 0;

const bool facesRegistered = [] {
    registerEnum<FontFace>({{"Body", FontFace::Body}, {"Display", FontFace::Display}});
    return true;
}();

const bool alignmentsRegistered = [] {
    registerEnum<TextAlignment>({{"TopLeft", TextAlignment::TopLeft},
                                 {"Top", TextAlignment::Top},
                                 {"TopRight", TextAlignment::TopRight},
                                 {"Left", TextAlignment::Left},
                                 {"Center", TextAlignment::Center},
                                 {"Right", TextAlignment::Right},
                                 {"BottomLeft", TextAlignment::BottomLeft},
                                 {"Bottom", TextAlignment::Bottom},
                                 {"BottomRight", TextAlignment::BottomRight}});
    return true;
}();

const ComponentType<Text> registration("Text", [](auto& t) {
    t.template inherits<Widget>()
        .field("text", &Text::text)
        .field("fontSize", &Text::fontSize)
        .field("alignment", &Text::alignment)
        .field("wrap", &Text::wrap)
        .field("bold", &Text::bold)
        .field("font", &Text::font)
        .field("shadow", &Text::shadow)
        .field("shadowOffset", &Text::shadowOffset)
        .field("shrinkToFit", &Text::shrinkToFit);
});

}  // namespace

std::uint64_t Text::remakeCount() { return remakes; }

const Sprite* Text::rendered() const {
    const Canvas* c = canvas();
    float scale = c ? c->scaleFactor() : 1.0f;
    int pixelSize = static_cast<int>(std::lround(static_cast<float>(fontSize) * scale));
    if (pixelSize < 1) pixelSize = 1;
    if (pixelSize > Font::kMaxPixelSize) pixelSize = Font::kMaxPixelSize;
    int wrapWidth = 0;
    if (wrap) {
        wrapWidth = static_cast<int>(std::lround(canvasRect().w * scale));
        // 0 is what a text without wrapping passes, so a rectangle of no width must give 1 to stay
        // wrapped.
        if (wrapWidth < 1) wrapWidth = 1;
    }
    // Without shrinking both limits stay at -1, so a change of the rectangle's height alone does
    // not re-make the picture.
    const int fitWidth = shrinkToFit ? static_cast<int>(std::lround(canvasRect().w * scale)) : -1;
    const int fitHeight = shrinkToFit ? static_cast<int>(std::lround(canvasRect().h * scale)) : -1;
    if (madeOnce_ && madeText_ == text && madePixelSize_ == pixelSize && madeWrapWidth_ == wrapWidth &&
        madeBold_ == bold && madeAlignment_ == alignment && madeFace_ == font && madeFitWidth_ == fitWidth &&
        madeFitHeight_ == fitHeight)
        return picture_.get();

    // The key is stored even for an empty text, so later calls return the null picture at once.
    madeOnce_ = true;
    madeText_ = text;
    madePixelSize_ = pixelSize;
    madeWrapWidth_ = wrapWidth;
    madeBold_ = bold;
    madeAlignment_ = alignment;
    madeFace_ = font;
    madeFitWidth_ = fitWidth;
    madeFitHeight_ = fitHeight;
    picture_.reset();
    if (text.empty()) return nullptr;
    // Counts once per re-make, however many sizes the loop below tries.
    ++remakes;
    // Shrinking: smaller sizes in steps of a tenth until the picture fits, down to half the size.
    for (int size = pixelSize;;) {
        Font* face = Font::get(size, bold, font);
        if (!face) break;
        picture_ = face->render(text, wrapWidth, alignment);
        const bool fits = !picture_ || !shrinkToFit ||
                          (picture_->width() <= fitWidth + 1 && picture_->height() <= fitHeight + 1);
        // Whole-number steps from 40 run 36, 32, 28, 25, 22; the next, 19, is below half of 40, so
        // the picture at 22 is kept even if it is still too large. The test for 1 stops size 1
        // from going on to 0.
        const int next = size * 9 / 10;
        if (fits || next < pixelSize / 2 || next < 1) break;
        size = next;
    }
    return picture_.get();
}

void Text::draw(UiDrawList& list) const {
    const Sprite* picture = rendered();
    if (!picture) return;
    Color c = drawColor();
    if (c.a <= 0.0f) return;
    Rect r = canvasRect();
    // A picture 90 pixels wide at scale 1.5 takes 60 canvas units.
    float w = picture->width() / list.scale();
    float h = picture->height() / list.scale();
    float x = r.x + (r.w - w) * 0.5f;
    // Canvas y grows upward: in a rectangle at y 0 and 100 high, a picture 40 high has its top at
    // 70 and its bottom at 30, level with the middle.
    float top = r.y + (r.h + h) * 0.5f;  // canvas y of the picture's upper edge
    switch (alignment) {
        case TextAlignment::TopLeft:
        case TextAlignment::Left:
        case TextAlignment::BottomLeft:
            x = r.x;
            break;
        case TextAlignment::TopRight:
        case TextAlignment::Right:
        case TextAlignment::BottomRight:
            x = r.x + r.w - w;
            break;
        default:
            break;
    }
    switch (alignment) {
        case TextAlignment::TopLeft:
        case TextAlignment::Top:
        case TextAlignment::TopRight:
            top = r.y + r.h;
            break;
        case TextAlignment::BottomLeft:
        case TextAlignment::Bottom:
        case TextAlignment::BottomRight:
            top = r.y + h;
            break;
        default:
            break;
    }
    if (shadow.a > 0.0f) {
        Color s = shadow;
        s.a *= c.a;  // a fading text takes its shadow with it
        list.picture({x + shadowOffset.x, top + shadowOffset.y}, *picture, s);
    }
    list.picture({x, top}, *picture, c);
}

}  // namespace engine
