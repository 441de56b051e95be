/*
 * Opens fonts through SDL_ttf on demand and turns text into white sprites. get normalises the
 * request and looks in a cache keyed by size, weight and face; only a miss starts the library and
 * opens a file. render lets the library lay out the text, converts the result to RGBA and copies
 * it into a packed pixel array for the sprite. The cache owns the fonts, so callers must not
 * delete what get returns.
 */
#include "engine/render/Font.h"

#include "engine/core/Log.h"
#include "engine/data/Assets.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace engine {

namespace {

bool ttfReady() {
    // The initialiser runs once, so a failed start is remembered and not tried again.
    static const bool ready = [] {
        if (TTF_WasInit() == 0 && TTF_Init() != 0) {
            log::error("The text library cannot start: {}", TTF_GetError());
            return false;
        }
        return true;
    }();
    return ready;
}

struct FontKey {
    int pixelSize;
    bool bold;
    FontFace face;
    bool operator<(const FontKey& o) const {
        if (pixelSize != o.pixelSize) return pixelSize < o.pixelSize;
        if (bold != o.bold) return bold < o.bold;
        return face < o.face;
    }
};

std::map<FontKey, std::unique_ptr<Font>>& fonts() {
    static std::map<FontKey, std::unique_ptr<Font>> cache;
    return cache;
}

const char* fileOf(FontFace face, bool bold) {
    if (face == FontFace::Display) return "fonts/LeagueSpartan-ExtraBold.otf";
    return bold ? "fonts/DejaVuSans-Bold.ttf" : "fonts/DejaVuSans.ttf";
}

}  // namespace

Font::~Font() {
    // Cached fonts are destroyed at program exit, when the library may already have been shut
    // down; closing a font after that is not allowed.
    if (handle_ && TTF_WasInit()) TTF_CloseFont(static_cast<TTF_Font*>(handle_));
}

Font* Font::get(int pixelSize, bool bold, FontFace face) {
    if (pixelSize < 1) pixelSize = 1;
    if (pixelSize > kMaxPixelSize) pixelSize = kMaxPixelSize;
    // Without this, bold and plain requests for the display face would open the same file twice
    // under two keys.
    if (face == FontFace::Display) bold = false;  // one heavy cut
    const FontKey key{pixelSize, bold, face};
    auto& cache = fonts();
    if (auto it = cache.find(key); it != cache.end()) return it->second.get();
    // Shared by all sizes and faces, so only the first font that fails to open is logged. The
    // failure itself is not cached: the next request tries the file again.
    static bool reported = false;
    if (!ttfReady()) return nullptr;
    std::string file = Assets::path(fileOf(face, bold));
    TTF_Font* font = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), pixelSize);
    if (!font) {
        if (!reported) log::error("The font \"{}\" cannot be used: {}", file, TTF_GetError());
        reported = true;
        return nullptr;
    }
    // The slot is made only after the font has opened; an entry made earlier would leave a null
    // font in the cache to be found by later calls.
    auto& slot = cache[key];
    slot.reset(new Font(font));
    return slot.get();
}

int Font::lineHeight() const { return TTF_FontLineSkip(static_cast<TTF_Font*>(handle_)); }

SpritePtr Font::render(std::string_view text, int wrapWidth, TextAlignment alignment) const {
    if (text.empty()) return nullptr;
    auto* font = static_cast<TTF_Font*>(handle_);
    // Only the horizontal part of the alignment matters here, so Top, Center and Bottom all keep
    // this default.
    int align = TTF_WRAPPED_ALIGN_CENTER;
    switch (alignment) {
        case TextAlignment::TopLeft:
        case TextAlignment::Left:
        case TextAlignment::BottomLeft:
            align = TTF_WRAPPED_ALIGN_LEFT;
            break;
        case TextAlignment::TopRight:
        case TextAlignment::Right:
        case TextAlignment::BottomRight:
            align = TTF_WRAPPED_ALIGN_RIGHT;
            break;
        default:
            break;
    }
    // The alignment is stored in the font handle, which all users of this cached font share, so it
    // is set anew before each drawing.
    TTF_SetFontWrappedAlign(font, align);
    std::string owned(text);  // the library wants a terminated string
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended_Wrapped(font, owned.c_str(), SDL_Color{255, 255, 255, 255},
                                       wrapWidth > 0 ? static_cast<Uint32>(wrapWidth) : 0u);
    if (!surface) {
        log::error("A text cannot be drawn: {}", TTF_GetError());
        return nullptr;
    }
    // The row copy below takes four bytes per pixel as they are, so they must first be in red,
    // green, blue, alpha order.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!rgba) {
        log::error("A text cannot be converted: {}", SDL_GetError());
        return nullptr;
    }
    // A picture beyond the sprite limit is cut at its right and bottom, not scaled.
    int w = rgba->w > Sprite::kMaxSide ? Sprite::kMaxSide : rgba->w;
    int h = rgba->h > Sprite::kMaxSide ? Sprite::kMaxSide : rgba->h;
    std::vector<Color32> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    SDL_LockSurface(rgba);
    for (int y = 0; y < h; ++y) {
        const auto* row =
            static_cast<const unsigned char*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch;
        // Rows are copied one at a time because the surface's pitch can be longer than w * 4
        // bytes, through padding or the cut above.
        std::memcpy(&pixels[static_cast<std::size_t>(y) * w], row, static_cast<std::size_t>(w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return Sprite::fromPixels(w, h, std::move(pixels), "text");
}

}  // namespace engine
