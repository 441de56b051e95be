/*
 * Opens the game's window through SDL, draws the frame's draw list into it, and makes screenshots
 * by drawing the same frame into a memory surface with a software renderer. Both ways share
 * Impl::draw, the draw list, the statistics and the frame counter, but each has its own renderer
 * and texture cache. If a window or its renderer cannot be made, the run goes on without one and
 * screenshots still take the off-screen way. The windowed size and place are noted before a switch
 * to fullscreen and before closing, since closeAll saves what was noted last. Textures must go
 * before their renderer, and renderers before their window or surface.
 */
#include "engine/platform/Display.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "engine/data/DataFolder.h"
#include "engine/platform/PlatformEvents.h"
#include "engine/platform/WindowPlacement.h"
#include "engine/render/Font.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <unordered_map>

namespace engine {

namespace {

// Textures made from sprites for one renderer, keyed by sprite id. A texture not drawn for a while
// (its sprite gone, or a text re-made) is destroyed.
class TextureCache {
public:
    // Counted in draws. With the cache pruned on every 60th draw, an unused texture is destroyed
    // between 241 and 300 draws after its last use, provided those pruning draws go to the same
    // renderer.
    static constexpr std::uint64_t kKeepFrames = 240;

    ~TextureCache() { clear(); }

    // Returns the cached texture or uploads the sprite on first use; the cache keeps ownership.
    // Pixels are uploaded once per id, so later changes to a sprite's pixels under the same id do
    // not show until its entry is dropped. A null result is cached too, and each request for it
    // renews its age, so a picture that failed is not retried while it is still being asked for.
    SDL_Texture* get(SDL_Renderer* renderer, const Sprite& sprite, std::uint64_t frame, RenderStats& stats) {
        auto it = entries_.find(sprite.id());
        if (it != entries_.end()) {
            it->second.lastFrame = frame;
            return it->second.texture;
        }
        SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                                 sprite.width(), sprite.height());
        if (!texture) {
            log::error("The picture \"{}\" cannot be shown: {}", sprite.name(), SDL_GetError());
            entries_.emplace(sprite.id(), Entry{nullptr, frame});  // do not try again every frame
            return nullptr;
        }
        // The pitch is the length of a row in bytes: four for each RGBA pixel, with no padding
        // between rows.
        SDL_UpdateTexture(texture, nullptr, sprite.pixels().data(), sprite.width() * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        if (sprite.smooth()) SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        entries_.emplace(sprite.id(), Entry{texture, frame});
        ++stats.textureUploads;
        return texture;
    }

    // The subtraction is unsigned, so the frame passed in must not lie behind an entry's last use,
    // or the difference would wrap to a huge number and drop a fresh texture.
    void prune(std::uint64_t frame) {
        for (auto it = entries_.begin(); it != entries_.end();) {
            if (frame - it->second.lastFrame > kKeepFrames) {
                if (it->second.texture) SDL_DestroyTexture(it->second.texture);
                it = entries_.erase(it);
            } else {
                ++it;
            }
        }
    }

    // Must run while the renderer is still alive, because SDL destroys a renderer's textures along
    // with it and these pointers would then dangle. Closing the display empties both caches first,
    // which leaves the destructor nothing to do.
    void clear() {
        for (auto& [id, e] : entries_)
            if (e.texture) SDL_DestroyTexture(e.texture);
        entries_.clear();
    }

private:
    struct Entry {
        SDL_Texture* texture;
        std::uint64_t lastFrame;
    };
    std::unordered_map<std::uint64_t, Entry> entries_;
};

constexpr const char* kNoDisplayHint =
    "Run with --headless to play without a window, or set DISPLAY (or WAYLAND_DISPLAY) to a display.";

constexpr double kNoticeSeconds = 3.0;
constexpr int kIconPixels = 64;

// "limbfall-YYYYMMDD-HHMMSS" of the local time now.
std::string screenshotStem() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    // The bare name stays as the stem when the local time cannot be read. The full form takes 24
    // characters and the terminator, which fits the 32 bytes.
    char stamp[32] = "limbfall";
    if (localtime_r(&now, &local)) std::strftime(stamp, sizeof stamp, "limbfall-%Y%m%d-%H%M%S", &local);
    return stamp;
}

std::vector<ScreenRect> displayRects() {
    std::vector<ScreenRect> rects;
    // A failed count is negative, so the loop does not run and the list stays empty; a display
    // whose bounds cannot be read is left out.
    const int count = SDL_GetNumVideoDisplays();
    for (int i = 0; i < count; ++i) {
        SDL_Rect r;
        if (SDL_GetDisplayBounds(i, &r) == 0) rects.push_back({r.x, r.y, r.w, r.h});
    }
    return rects;
}

bool hasPngExtension(const std::string& path) {
    // At least one character must come before the extension, so ".png" alone is refused, while
    // "a.PNG" passes because the ending is compared in lower case.
    if (path.size() < 5) return false;
    std::string ext = path.substr(path.size() - 4);
    for (char& c : ext)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return ext == ".png";
}

}  // namespace

// Owns the SDL objects as raw pointers that closeAll releases. A null window means the run has
// none, and a window is kept only together with a working renderer. There are two texture caches
// because an SDL texture can be used only with the renderer that created it.
struct Display::Impl {
    Options options;
    bool videoStarted = false;
    bool fullscreen = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* windowRenderer = nullptr;
    TextureCache windowTextures;
    SDL_Surface* offSurface = nullptr;
    SDL_Renderer* offRenderer = nullptr;
    TextureCache offTextures;
    DrawList list;
    // Kept between draws so that its memory is reused instead of allocated again for each frame.
    std::vector<SDL_Vertex> vertices;
    RenderStats stats;
    // Counts draws of both renderers together, so a screenshot also ages the window's textures by
    // one.
    std::uint64_t frame = 0;
    WindowPlacement placement;  // the windowed size and place, followed while the window moves
    std::string notice;         // the screenshot notice, shown on the window only
    SpritePtr noticePicture;
    double noticeUntil = 0.0;  // real time

    // Builds the frame, converts its vertices to SDL's form and submits one call per batch. The
    // notice is added to the list only for the window, which keeps it out of screenshots. The
    // frame number rises before any texture is fetched, so textures used now carry the current
    // number when pruning compares them.
    void draw(SDL_Renderer* renderer, TextureCache& textures, bool onWindow) {
        Color background;
        buildFrame(list, stats, background);
        if (onWindow) addNotice();
        ++frame;
        Color32 bg = Color32::fromColor(background);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, bg.r, bg.g, bg.b, 255);
        SDL_RenderClear(renderer);
        const auto& src = list.vertices();
        vertices.resize(src.size());
        for (std::size_t i = 0; i < src.size(); ++i) {
            const DrawVertex& v = src[i];
            // The renderer refuses a whole batch over one coordinate a rounding step outside 0..1.
            vertices[i] =
                SDL_Vertex{{v.x, v.y}, {v.color.r, v.color.g, v.color.b, v.color.a}, {clamp01(v.u), clamp01(v.v)}};
        }
        const auto& indices = list.indices();
        for (const DrawBatch& batch : list.batches()) {
            SDL_Texture* texture = nullptr;
            if (batch.texture) {
                texture = textures.get(renderer, *batch.texture, frame, stats);
                // SDL would draw the batch as plain coloured triangles if given a null texture, so
                // a picture that could not be made is left out instead.
                if (!texture) continue;
            }
            // The batches' indices refer to the whole vertex array, so the full array goes into
            // each call and firstIndex only selects where the batch's indices begin.
            SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()),
                               indices.data() + batch.firstIndex, batch.indexCount);
        }
        if (frame % 60 == 0) textures.prune(frame);
    }

    // The notice in a dark band at the bottom of the screen, over everything else.
    void addNotice() {
        if (notice.empty()) return;
        // The notice expires here, during a window draw. Without a window the text therefore stays
        // until the next notice replaces it, though noticeSecondsLeft still falls to zero.
        if (!Engine::exists() || Engine::current().time().realTime() >= noticeUntil) {
            notice.clear();
            noticePicture.reset();
            return;
        }
        const float h = static_cast<float>(Screen::height()), w = static_cast<float>(Screen::width());
        if (!noticePicture) {
            // One line as wide as the text; broken into lines only when wider than the screen.
            if (Font* font = Font::get(std::max(12, Screen::height() / 32))) {
                noticePicture = font->render(notice, 0, TextAlignment::Center);
                if (noticePicture && noticePicture->width() > Screen::width() - 40)
                    noticePicture = font->render(notice, Screen::width() - 40, TextAlignment::Center);
            }
        }
        if (!noticePicture) return;
        const float tw = static_cast<float>(noticePicture->width());
        const float th = static_cast<float>(noticePicture->height());
        // The padding scales with the text. For a text 30 high it is 12: the band is 54 high,
        // starts 66 above the bottom edge and ends 12 above it, and the text starts 54 above the
        // edge.
        const float pad = th * 0.4f;
        list.rect((w - tw) / 2 - pad, h - th - 3 * pad, tw + 2 * pad, th + 2 * pad, Color32{11, 13, 18, 220});
        list.rect((w - tw) / 2, h - th - 2 * pad, tw, th, Color32{242, 242, 242, 255}, noticePicture.get());
    }

    void showNotice(std::string text) {
        notice = std::move(text);
        // Drops the picture of the previous text, since addNotice renders a new one only when
        // there is none.
        noticePicture.reset();
        noticeUntil = (Engine::exists() ? Engine::current().time().realTime() : 0.0) + kNoticeSeconds;
    }

    // The saved place, fitted to today's displays, and the fullscreen choice to open with.
    void applySavedPlacement(int& x, int& y, int& w, int& h, bool& full) {
        auto saved = WindowPlacement::load();
        if (!saved) return;
        // The saved fullscreen state counts only when the options did not choose one, and it is
        // taken over even if the saved place turns out to be off every display. The position and
        // size then keep the values the caller passed in.
        if (!options.fullscreenChosen) full = saved->fullscreen;
        if (auto fitted = saved->placedOn(displayRects())) {
            x = fitted->x;
            y = fitted->y;
            w = fitted->width;
            h = fitted->height;
        } else {
            log::info(
                "The saved window place ({}, {}, {} x {}) is off every display; the window opens centred",
                saved->x, saved->y, saved->width, saved->height);
        }
    }

    void setIcon() {
        const std::string file = Assets::path("art/limbfall-icon.svg");
        SDL_RWops* rw = file.empty() ? nullptr : SDL_RWFromFile(file.c_str(), "rb");
        SDL_Surface* icon = rw ? IMG_LoadSizedSVG_RW(rw, kIconPixels, kIconPixels) : nullptr;
        // The SVG loader leaves the stream open, so it is closed here whether or not the picture
        // loaded.
        if (rw) SDL_RWclose(rw);
        if (!icon) return;  // the window keeps the system's default icon
        SDL_SetWindowIcon(window, icon);
        // SDL keeps its own copy of the icon, so the surface can be freed at once.
        SDL_FreeSurface(icon);
    }

    // Makes the surface and its renderer for the current screen size, or keeps them while the size
    // is unchanged. A surface that is set always has a renderer, because the surface is freed
    // again when the renderer fails; that is why testing the surface is enough. After a failure
    // the next call starts afresh.
    bool ensureOffscreen() {
        int w = Screen::width(), h = Screen::height();
        if (offSurface && offSurface->w == w && offSurface->h == h) return true;
        // The old set goes in order of dependence: textures belong to the renderer, and the
        // renderer draws into the surface.
        offTextures.clear();
        if (offRenderer) SDL_DestroyRenderer(offRenderer);
        if (offSurface) SDL_FreeSurface(offSurface);
        offRenderer = nullptr;
        offSurface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (!offSurface) {
            log::error("The off-screen picture cannot be made: {}", SDL_GetError());
            return false;
        }
        offRenderer = SDL_CreateSoftwareRenderer(offSurface);
        if (!offRenderer) {
            log::error("The off-screen renderer cannot be made: {}", SDL_GetError());
            SDL_FreeSurface(offSurface);
            offSurface = nullptr;
            return false;
        }
        return true;
    }

    // Each failure returns with the window null, and the rest of the class takes that as a run
    // without a window. The order matters: the video subsystem must be up before displays can be
    // listed for the saved place, and the window must exist before its icon and renderer.
    void openWindow() {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            log::error("No window can be opened ({}); running without one. {}", SDL_GetError(),
                       kNoDisplayHint);
            return;
        }
        videoStarted = true;
        // Without a display SDL falls back to a driver that shows nothing: say so, or a player
        // waits for a window that never comes.
        const char* driver = SDL_GetCurrentVideoDriver();
        log::info("Video driver: {}", driver ? driver : "none");
        if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0))
            log::warning("There is no display (the video driver is \"{}\"): no window will show. {}", driver,
                         kNoDisplayHint);
        int w = options.width > 0 ? options.width : Screen::kDefaultWidth;
        int h = options.height > 0 ? options.height : Screen::kDefaultHeight;
        int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
        bool full = options.fullscreen;
        if (options.rememberPlacement) applySavedPlacement(x, y, w, h, full);
        // With high-DPI allowed, the drawable can have more pixels than the window has points,
        // which is why the screen size comes from the renderer and mouse positions are converted.
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (full) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        window = SDL_CreateWindow(options.title.c_str(), x, y, w, h, flags);
        if (!window) {
            log::error("No window can be opened ({}); running without one", SDL_GetError());
            return;
        }
        setIcon();
        // The windowed place to save, until the window reports where it really is.
        placement.width = w;
        placement.height = h;
        SDL_Rect first{0, 0, w, h};
        // SDL's centring constant is not a real coordinate, so the centre is worked out on the
        // first display: a window of 1280 x 720 on a 1920 x 1080 display at the origin is noted at
        // (320, 180).
        if (x == SDL_WINDOWPOS_CENTERED && SDL_GetDisplayBounds(0, &first) == 0) {
            x = first.x + (first.w - w) / 2;
            y = first.y + (first.h - h) / 2;
        }
        placement.x = x;
        placement.y = y;
        windowRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        if (!windowRenderer) {
            log::warning("No accelerated renderer ({}); drawing in software", SDL_GetError());
            windowRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        }
        if (!windowRenderer) {
            log::error("The window cannot be drawn in ({}); running without one", SDL_GetError());
            // A window that cannot be drawn in is removed, so hasWindow does not report one.
            SDL_DestroyWindow(window);
            window = nullptr;
            return;
        }
        fullscreen = full;
    }

    // Saves the place while the window still marks that there was one, then releases everything
    // from dependents to owners, with the video subsystem last. The pointers and the flag are
    // reset, so a second call neither saves nor frees anything again.
    void closeAll() {
        if (window && options.rememberPlacement) {
            placement.fullscreen = fullscreen;
            if (placement.save()) log::info("The window's place is saved for the next run");
        }
        windowTextures.clear();
        offTextures.clear();
        if (offRenderer) SDL_DestroyRenderer(offRenderer);
        if (offSurface) SDL_FreeSurface(offSurface);
        if (windowRenderer) SDL_DestroyRenderer(windowRenderer);
        if (window) SDL_DestroyWindow(window);
        offRenderer = nullptr;
        offSurface = nullptr;
        windowRenderer = nullptr;
        window = nullptr;
        // SDL counts subsystem starts, so this gives back only the one openWindow made, even if
        // the window itself then failed.
        if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        videoStarted = false;
    }
};

Display::Display(Options options) : impl_(std::make_unique<Impl>()) {
    impl_->options = std::move(options);
    impl_->fullscreen = impl_->options.fullscreen;
    impl_->list.reserve(16384, 24576, 512);
    impl_->vertices.reserve(16384);
    if (!impl_->options.headless) impl_->openWindow();
    // Runs after the window attempt, so the screen takes the size the renderer really has, which
    // may differ from the one asked for.
    refreshScreenSize();
    // Mouse positions come in window points; the running display (if any) converts them.
    Screen::setWindowPointMapping([](Vec2 points) {
        // The display is looked up at each call instead of captured, so the mapping holds no
        // pointer to a Display that may be gone.
        const Display* display = Display::current();
        return display ? display->windowPointsToPixels(points) : points;
    });
}

Display::~Display() {
    // The last windowed place must be read before closeAll, which saves it and destroys the
    // window. In fullscreen the place noted at the switch is kept.
    if (!impl_->fullscreen) noteWindowPlace();
    impl_->closeAll();
}

Display* Display::current() { return Engine::exists() ? Engine::current().findModule<Display>() : nullptr; }

bool Display::hasWindow() const { return impl_->window != nullptr; }
bool Display::fullscreen() const { return impl_->fullscreen; }

// Without a window only the flag changes. When SDL refuses the switch, the function returns before
// the flag is set, so the flag keeps matching the window. The screen size is read again at the end
// because the drawable usually changes with the mode.
void Display::setFullscreen(bool on) {
    if (impl_->window) {
        if (on && !impl_->fullscreen) noteWindowPlace();  // the windowed place to come back to
        if (SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
            log::error("The window cannot switch to {}: {}", on ? "fullscreen" : "windowed", SDL_GetError());
            return;
        }
        if (!on && impl_->fullscreen) {
            // Back to the window's own size and place (some window managers keep the screen's).
            const WindowPlacement& p = impl_->placement;
            SDL_SetWindowSize(impl_->window, p.width, p.height);
            SDL_SetWindowPosition(impl_->window, p.x, p.y);
        }
    }
    impl_->fullscreen = on;
    refreshScreenSize();
}

void Display::toggleFullscreen() { setFullscreen(!impl_->fullscreen); }

const RenderStats& Display::lastFrameStats() const { return impl_->stats; }

// Scales by the ratio of drawable pixels to window points on each axis: with a window of 1280 x
// 720 points and an output of 2560 x 1440 pixels, (100, 50) becomes (200, 100). Without a window,
// or when a size is unusable, the point comes back unchanged, which also avoids dividing by zero.
Vec2 Display::windowPointsToPixels(Vec2 points) const {
    if (!impl_->window || !impl_->windowRenderer) return points;
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(impl_->window, &ww, &wh);
    if (SDL_GetRendererOutputSize(impl_->windowRenderer, &pw, &ph) != 0 || ww <= 0 || wh <= 0) return points;
    return {points.x * static_cast<float>(pw) / static_cast<float>(ww),
            points.y * static_cast<float>(ph) / static_cast<float>(wh)};
}

// Records the window's own place and size for the return from fullscreen and for the next run.
// Each early return leaves the earlier record as it was, so an unsuitable state never overwrites a
// good one.
void Display::noteWindowPlace() {
    SDL_Window* window = impl_->window;
    if (!window) return;
    const Uint32 flags = SDL_GetWindowFlags(window);
    // Fullscreen, maximised and minimised sizes are not the window's own.
    if (impl_->fullscreen ||
        (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) != 0)
        return;
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(window, &x, &y);
    SDL_GetWindowSize(window, &w, &h);
    if (w < WindowPlacement::kMinSide || h < WindowPlacement::kMinSide) return;
    // The position is the contents'; a window opened at a position has its frame put there, so
    // the frame's corner is kept, or every run would move the window down by its title bar.
    int top = 0, left = 0, bottom = 0, right = 0;
    // Contents at (100, 130) under a title bar 30 high with no side border are noted as (100,
    // 100). Where the border sizes are not available, the contents' position is kept.
    if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) == 0) {
        x -= left;
        y -= top;
    }
    impl_->placement.x = x;
    impl_->placement.y = y;
    impl_->placement.width = w;
    impl_->placement.height = h;
}

void Display::refreshScreenSize() {
    if (!impl_->windowRenderer) return;  // headless: Screen keeps the size it was given
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(impl_->windowRenderer, &w, &h) == 0) Screen::setSize(w, h);
}

// Both caches refill by themselves, since each picture is uploaded again the next time a draw asks
// for it.
void Display::forgetTextures() {
    impl_->windowTextures.clear();
    impl_->offTextures.clear();
}

void Display::onFrameBegin() { PlatformEvents::pump(); }

void Display::onRender() {
    if (!impl_->windowRenderer) return;  // headless: nothing to draw until a screenshot is asked for
    impl_->draw(impl_->windowRenderer, impl_->windowTextures, true);
    SDL_RenderPresent(impl_->windowRenderer);
}

void Display::onSceneUnloading() { UiPointer::cancelAll(); }

void Display::onSceneLoaded() {
    // Passing a frame 240 ahead makes the age test true for each texture not used in the very
    // latest draw, so the previous scene's pictures go at once instead of after the usual wait.
    impl_->windowTextures.prune(impl_->frame + TextureCache::kKeepFrames);
    impl_->offTextures.prune(impl_->frame + TextureCache::kKeepFrames);
}

// Needs no window, as the software renderer draws into plain memory. It builds a complete frame,
// so lastFrameStats afterwards describes this draw. The outputs are already changed if reading the
// pixels back fails, so use them only when the result is true.
bool Display::renderOffscreen(int& width, int& height, std::vector<Color32>& pixels) {
    if (!impl_->ensureOffscreen()) return false;
    impl_->draw(impl_->offRenderer, impl_->offTextures, false);
    width = impl_->offSurface->w;
    height = impl_->offSurface->h;
    pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    // Reads straight into the vector with rows of width * 4 bytes, which relies on Color32 being
    // four bytes in red, green, blue, alpha order.
    if (SDL_RenderReadPixels(impl_->offRenderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), width * 4) !=
        0) {
        log::error("The off-screen picture cannot be read: {}", SDL_GetError());
        return false;
    }
    return true;
}

// Saves under a time-stamped name in the data folder and shows the outcome as a notice. An empty
// path stands for failure, whether the folder or the picture could not be made.
std::string Display::saveScreenshot() {
    std::string path;
    if (DataFolder::makeFolder("screenshots")) {
        const std::string folder = DataFolder::path() + "/screenshots/";
        const std::string stem = screenshotStem();
        std::error_code ec;
        path = folder + stem + ".png";
        // The stamp is only exact to the second, so further shots within it get "-2", "-3" and so
        // on, up to "-999". With the error code passed in, a failed check does not throw and
        // simply ends the search.
        for (int n = 2; std::filesystem::exists(path, ec) && n < 1000; ++n)
            path = folder + stem + "-" + std::to_string(n) + ".png";
        if (!takeScreenshot(path)) path.clear();
    }
    if (path.empty()) {
        impl_->showNotice("The screenshot could not be saved (the log says why)");
        return "";
    }
    impl_->showNotice("Screenshot saved: " + path);
    return path;
}

const std::string& Display::notice() const { return impl_->notice; }

double Display::noticeSecondsLeft() const {
    if (impl_->notice.empty() || !Engine::exists()) return 0.0;
    // Clamped at zero, because the text can outlast its time until the next window draw clears it.
    return std::max(0.0, impl_->noticeUntil - Engine::current().time().realTime());
}

// Draws a fresh frame off-screen and writes it as a PNG. The name is checked before anything is
// drawn, and one with control characters is not repeated in the log, where it could garble the
// line.
bool Display::takeScreenshot(const std::string& pngPath) {
    bool control = false;
    for (char c : pngPath)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) control = true;
    if (pngPath.empty() || pngPath.size() > 4096 || control || !hasPngExtension(pngPath)) {
        log::error("A screenshot needs a file name ending in .png: \"{}\"",
                   control ? "(control characters)" : pngPath);
        return false;
    }
    int w = 0, h = 0;
    std::vector<Color32> pixels;
    if (!renderOffscreen(w, h, pixels)) return false;
    // The surface borrows the vector's memory instead of copying it, so the pixels must stay alive
    // and unresized until the surface is freed.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        log::error("The screenshot cannot be made: {}", SDL_GetError());
        return false;
    }
    // Written beside the target and renamed, so a reader never sees half a file.
    std::string temporary = pngPath + ".part";
    int saved = IMG_SavePNG(surface, temporary.c_str());
    SDL_FreeSurface(surface);
    if (saved != 0) {
        log::error("The screenshot \"{}\" cannot be written: {}", pngPath, IMG_GetError());
        std::remove(temporary.c_str());
        return false;
    }
    // The temporary file lies in the same folder, so the rename stays within one file system and
    // replaces an existing target in one step. On failure the temporary file is removed, so
    // nothing half-made is left behind.
    if (std::rename(temporary.c_str(), pngPath.c_str()) != 0) {
        log::error("The screenshot \"{}\" cannot be written", pngPath);
        std::remove(temporary.c_str());
        return false;
    }
    log::info("Screenshot written to \"{}\"", pngPath);
    return true;
}

}  // namespace engine
