#include "engine/ui/Text.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/Font.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiDrawList.h"

#include <cmath>

namespace engine {

namespace {

std::uint64_t remakes = 0;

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
        .field("bold", &Text::bold);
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
        if (wrapWidth < 1) wrapWidth = 1;
    }
    if (madeOnce_ && madeText_ == text && madePixelSize_ == pixelSize && madeWrapWidth_ == wrapWidth &&
        madeBold_ == bold && madeAlignment_ == alignment)
        return picture_.get();

    madeOnce_ = true;
    madeText_ = text;
    madePixelSize_ = pixelSize;
    madeWrapWidth_ = wrapWidth;
    madeBold_ = bold;
    madeAlignment_ = alignment;
    picture_.reset();
    if (text.empty()) return nullptr;
    ++remakes;
    if (Font* font = Font::get(pixelSize, bold)) picture_ = font->render(text, wrapWidth, alignment);
    return picture_.get();
}

void Text::draw(UiDrawList& list) const {
    const Sprite* picture = rendered();
    if (!picture) return;
    Color c = drawColor();
    if (c.a <= 0.0f) return;
    Rect r = canvasRect();
    float w = picture->width() / list.scale();
    float h = picture->height() / list.scale();
    float x = r.x + (r.w - w) * 0.5f;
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
    list.picture({x, top}, *picture, c);
}

}  // namespace engine
