// Drawing: a small scene rendered off-screen and checked at a few pixels (sorting order, camera
// conversion, widgets over the world, fill amount), the PNG screenshot, batching into few draw
// calls, text pictures re-made only on change, particles, and a headless frame that draws nothing.
#include "engine/ui/Button.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/platform/Display.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/platform/PlatformEvents.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "engine/core/World.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using namespace engine;

constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};
constexpr Color32 kGreen{0, 255, 0, 255};
// Three different values, none of them 0 or 255, so the background cannot be mistaken for a test
// colour or for a cleared black or white picture.
constexpr Color32 kBackground{10, 20, 30, 255};

// Each test builds a scene in the engine's world, calls render() to fill width, height and pixels,
// and then reads single pixels with at() or atWorld(). The engine owns the display and the camera;
// the two pointers only borrow them.
class RenderTest : public ::testing::Test {
protected:
    Engine engine;
    Display* display = nullptr;
    Camera* camera = nullptr;
    int width = 0, height = 0;
    std::vector<Color32> pixels;

    void SetUp() override {
        // A small fixed size keeps the pixel positions in the tests easy to work out; they all
        // assume 320 x 180 unless a test sets another size.
        Screen::setSize(320, 180);
        display = static_cast<Display*>(&engine.addModule(std::make_unique<Display>(Display::Options{})));
        SceneObject* cam = engine.world().createObject("Main Camera");
        cam->setTag("MainCamera");
        camera = cam->addComponent<Camera>();
        // The orthographic size is half the height of the view: 2 * 5 = 10 units fill 180 pixels,
        // which gives the 18.
        camera->orthographicSize = 5.0f;  // 18 pixels per unit on a 180-pixel-high screen
        // The pixels are compared exactly, so the background must survive the way from bytes to
        // Color and back without rounding off by one.
        camera->backgroundColor = kBackground.toColor();
    }
    void TearDown() override { Screen::setSize(Screen::kDefaultWidth, Screen::kDefaultHeight); }

    // The position and size are in world units. The size applies to the plain coloured shape; once
    // a test sets a sprite, the picture's own size is used instead.
    SpriteRenderer* box(const char* name, Vec2 at, Vec2 size, Color32 color, int order) {
        SceneObject* o = engine.world().createObject(name);
        o->transform().setPosition(at);
        auto* s = o->addComponent<SpriteRenderer>();
        s->size = size;
        s->setColor32(color);
        s->sortingOrder = order;
        return s;
    }

    // ASSERT_TRUE leaves only this helper. If rendering fails, the calling test goes on with the
    // pixels of the picture before.
    void render() { ASSERT_TRUE(display->renderOffscreen(width, height, pixels)); }
    // The pixels are stored row by row from the top, so (x, y) is at y * width + x, and fractions
    // are cut off. A position past the end of the picture throws, but an x just beyond the right
    // edge reads from the next row.
    Color32 at(Vec2 screen) const {
        int x = static_cast<int>(screen.x), y = static_cast<int>(screen.y);
        return pixels.at(static_cast<std::size_t>(y) * width + x);
    }
    // The conversion uses the camera as it is now, while the pixels are from the last render(), so
    // a test that moves the camera must render again before it reads.
    Color32 atWorld(Vec2 world) const { return at(camera->worldToScreenPoint({world, 0.0f})); }
};

TEST_F(RenderTest, SpritesAreDrawnInSortingOrderWhereTheCameraSeesThem) {
    // Made top-first: the sorting order, not the creation order, decides what is on top.
    box("Top", {1.0f, 0.0f}, {2.0f, 2.0f}, kBlue, 1);
    // Bottom covers x from -1 to 1 and Top from 0 to 2, so they share 0 to 1. The check at 0.5
    // falls in that shared part and tells which one is on top.
    box("Bottom", {0.0f, 0.0f}, {2.0f, 2.0f}, kRed, 0);
    // This has the highest order and would cover the red box in green if inactive objects were
    // drawn.
    auto* hidden = box("Hidden", {0.0f, 0.0f}, {2.0f, 2.0f}, kGreen, 5);
    hidden->object().setActive(false);
    render();
    ASSERT_EQ(width, 320);
    ASSERT_EQ(height, 180);
    EXPECT_EQ(atWorld({-0.5f, 0.0f}), kRed);
    EXPECT_EQ(atWorld({0.5f, 0.0f}), kBlue);
    EXPECT_EQ(atWorld({1.5f, 0.5f}), kBlue);
    EXPECT_EQ(atWorld({-3.0f, 0.0f}), kBackground);
    // The camera's conversion: the origin is the centre, 18 pixels per unit, y up.
    EXPECT_EQ(camera->worldToScreenPoint({0, 0, 0}), Vec2(160, 90));
    EXPECT_EQ(camera->worldToViewportPoint({0, 5, 0}), Vec3(0.5f, 1.0f, 0.0f));
    // Bottom's left edge is at x = -1, which is pixel 160 - 18 = 142; the check is two pixels
    // inside it.
    EXPECT_EQ(at({160 - 18 + 2, 90}), kRed);

    // Moving the camera right moves the picture left; z of the camera is kept.
    camera->transform().setPosition(Vec3{3.0f, 0.0f, -10.0f});
    EXPECT_EQ(camera->worldToScreenPoint({3, 0, 0}), Vec2(160, 90));
    render();
    // With the camera at x = 3 the world's origin moves 54 pixels left to 106. Nine pixels further
    // left is world x = -0.5, where only the red box lies.
    EXPECT_EQ(at({160 - 3 * 18 - 9, 90}), kRed);
    // The middle of the screen is now world x = 3, beyond Top's right edge at 2.
    EXPECT_EQ(at({160, 90}), kBackground);
    EXPECT_FLOAT_EQ(camera->transform().position().z, -10.0f);
}

TEST_F(RenderTest, TheCamerasViewFollowsTheWindowsShape) {
    camera->transform().setPosition(Vec3{2.0f, 1.0f, -10.0f});
    struct Case {
        int width, height;
        float halfWidth;  // world units from the centre to the right edge (half height 5)
    };
    // The half height stays 5 for every shape and the half width is 5 times width / height: 300 x
    // 600 gives 5 * 0.5 = 2.5. A narrower window thus shows less at the sides and nothing is
    // stretched.
    for (Case c : {Case{320, 180, 5.0f * 16 / 9}, Case{200, 200, 5.0f}, Case{300, 600, 2.5f}}) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        Screen::setSize(c.width, c.height);
        EXPECT_FLOAT_EQ(camera->aspect(), static_cast<float>(c.width) / c.height);
        // The corners are counted from the camera's position (2, 1), so an offset forgotten in the
        // conversion would show. Viewport (0, 0) is the lower left and (1, 1) the upper right.
        Vec3 lowerLeft = camera->worldToViewportPoint({2.0f - c.halfWidth, 1.0f - 5.0f, 0.0f});
        Vec3 upperRight = camera->worldToViewportPoint({2.0f + c.halfWidth, 1.0f + 5.0f, 0.0f});
        EXPECT_NEAR(lowerLeft.x, 0.0f, 1e-5f);
        EXPECT_NEAR(lowerLeft.y, 0.0f, 1e-5f);
        EXPECT_NEAR(upperRight.x, 1.0f, 1e-5f);
        EXPECT_NEAR(upperRight.y, 1.0f, 1e-5f);
        Vec2 screen = camera->worldToScreenPoint({2.5f, 3.0f, 0.0f});
        Vec3 back = camera->screenToWorldPoint(screen);
        EXPECT_NEAR(back.x, 2.5f, 1e-4f);
        EXPECT_NEAR(back.y, 3.0f, 1e-4f);
        // The way back gives the camera's own z, not the 0 that went in, since a screen point
        // holds no depth.
        EXPECT_FLOAT_EQ(back.z, -10.0f);
    }
}

TEST_F(RenderTest, ImagesAreDrawnAtTheirSizeAndFlipOnEitherAxis) {
    // A 2 x 2 picture, 1 unit a pixel: red and blue on top, green and red below.
    SpritePtr picture = Sprite::fromPixels(2, 2, {kRed, kBlue, kGreen, kRed});
    ASSERT_NE(picture, nullptr);
    // At one pixel per unit the picture is 2 x 2 units, so its four pixels are centred at plus and
    // minus 0.5 and can be checked one by one.
    picture->setPixelsPerUnit(1.0f);
    struct Case {
        bool flipX, flipY;
        Color32 upperLeft, upperRight, lowerLeft;
    };
    // flipX swaps the columns, so the top row becomes blue, red and the lower left takes the red
    // of the lower right. With both flips the upper left is red again, as without any, so the
    // green and blue corners are what tell those two cases apart.
    for (Case c : {Case{false, false, kRed, kBlue, kGreen}, Case{true, false, kBlue, kRed, kRed},
                   Case{false, true, kGreen, kRed, kRed}, Case{true, true, kRed, kGreen, kBlue}}) {
        SCOPED_TRACE(testing::Message() << "flipX " << c.flipX << " flipY " << c.flipY);
        // White leaves the picture's colours as they are, and the 5 x 5 size is deliberately
        // larger than the picture.
        SpriteRenderer* image = box("Image", {0, 0}, {5, 5}, Color32{255, 255, 255, 255}, 0);
        image->sprite = picture;
        image->flipX = c.flipX;
        image->flipY = c.flipY;
        render();
        EXPECT_EQ(atWorld({-0.5f, 0.5f}), c.upperLeft);
        EXPECT_EQ(atWorld({0.5f, 0.5f}), c.upperRight);
        EXPECT_EQ(atWorld({-0.5f, -0.5f}), c.lowerLeft);
        // x = 1.5 is outside the picture, which ends at 1, but inside the 5 x 5 shape, which would
        // end at 2.5.
        EXPECT_EQ(atWorld({1.5f, 0.0f}), kBackground);  // its own size, not the shape's
        engine.world().destroy(&image->object());
        // A frame is run after destroy() so that the old image is gone before the next case draws
        // at the same place.
        engine.runFrame();
    }
}

TEST_F(RenderTest, WidgetsAreDrawnOverTheWorldAndImagesFillFromTheLeft) {
    // The view is about 17.8 x 10 units, so this box fills it, and its order of 100 shows that no
    // sprite's sorting order lifts it above a widget.
    box("World", {0, 0}, {20, 20}, kRed, 100);
    SceneObject* c = engine.world().createObject("Canvas");
    c->addComponent<Canvas>();
    SceneObject* bar = engine.world().createObject("Bar", c);
    auto* rt = bar->addComponent<RectTransform>();
    rt->size = {600, 300};  // 100 x 50 pixels on this screen (scale 1/6)
    auto* image = bar->addComponent<Image>();
    image->setColor32(kGreen);
    // The bar spans pixels 110 to 210 in the middle of the screen. Half filled it is green from
    // 110 to 160, so 135 is green and 185 shows the red world behind it.
    image->fillAmount = 0.5f;
    render();
    EXPECT_EQ(at({160 - 25, 90}), kGreen);
    EXPECT_EQ(at({160 + 25, 90}), kRed) << "the right half is not filled";
    EXPECT_EQ(at({5, 5}), kRed);
}

TEST_F(RenderTest, ScreenshotsAreWrittenAsPngFiles) {
    box("Bottom", {0.0f, 0.0f}, {2.0f, 2.0f}, kRed, 0);
    auto dir = std::filesystem::path(LIMBFALL_TEST_BINARY_DIR) / "render-test";
    std::filesystem::create_directories(dir);
    std::string file = (dir / "shot.png").string();
    // The folder outlives the test run, so a picture from an earlier run is removed first;
    // otherwise it could pass for the new one.
    std::filesystem::remove(file);
    ASSERT_TRUE(display->takeScreenshot(file));
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    // The file is read back through the decoder, which checks the size and the pixels and not just
    // that a file was written.
    SpritePtr shot = Sprite::decode(bytes.str(), "shot.png");
    ASSERT_NE(shot, nullptr);
    ASSERT_EQ(shot->width(), 320);
    ASSERT_EQ(shot->height(), 180);
    EXPECT_EQ(shot->pixels()[90 * 320 + 160], kRed);
    EXPECT_EQ(shot->pixels()[5 * 320 + 5], kBackground);
    // The name with ".part" added must not remain beside the finished picture.
    EXPECT_FALSE(std::filesystem::exists(file + ".part"));

    LogCapture capture;
    // Each of these calls must fail: the first name does not end in .png, and the last one's
    // folder does not exist. Together they may write just three log lines.
    EXPECT_FALSE(display->takeScreenshot((dir / "shot.txt").string()));
    EXPECT_FALSE(display->takeScreenshot(""));
    EXPECT_FALSE(display->takeScreenshot((dir / "no-such-folder" / "shot.png").string()));
    EXPECT_EQ(capture.lines().size(), 3u);
}

TEST_F(RenderTest, ShapesOfOneLayerRunShareOneDrawCall) {
    // The orders 0, 1 and 2 alternate with creation, so the shapes have to be sorted and must
    // still end up in one batch although their orders differ.
    for (int i = 0; i < 50; ++i)
        box("Box", {-4.0f + i * 0.15f, 0.0f}, {0.3f, 0.3f}, kRed, i % 3);
    // fromPixels needs exactly width * height colours, here 2 * 2 = 4.
    std::vector<Color32> opaque(4, kBlue);
    SpritePtr picture = Sprite::fromPixels(2, 2, opaque);
    picture->setPixelsPerUnit(2.0f);  // one world unit
    // Order 10 puts every picture after the shapes, whose highest order is 2. There is then a
    // single change from shapes to texture, which gives two draw calls for 50 + 10 = 60 sprites.
    // Pictures mixed in between the shapes would break the run.
    for (int i = 0; i < 10; ++i)
        box("Picture", {0.0f, 2.0f}, {1, 1}, Color32{}, 10)->sprite = picture;
    render();
    const RenderStats& stats = display->lastFrameStats();
    EXPECT_EQ(stats.sprites, 60);
    EXPECT_EQ(stats.drawCalls, 2) << "all shapes, then all pictures of one texture";
    EXPECT_EQ(atWorld({0.0f, 2.0f}), kBlue);
}

TEST_F(RenderTest, TextPicturesAreRemadeOnlyWhenTheTextOrItsStyleChanges) {
    SceneObject* c = engine.world().createObject("Canvas");
    c->addComponent<Canvas>();
    SceneObject* label = engine.world().createObject("Title", c);
    // At this screen's scale of 1/6 the label is 200 x 50 pixels.
    label->addComponent<RectTransform>()->size = {1200, 300};
    auto* text = label->addComponent<Text>();
    text->text = "Limbfall";
    text->fontSize = 120;

    render();
    EXPECT_EQ(display->lastFrameStats().textRemakes, 1);
    ASSERT_NE(text->rendered(), nullptr);
    EXPECT_GT(text->rendered()->width(), 40);
    // The text is white on the background somewhere in its middle row.
    bool sawInk = false;
    // No single pixel is sure to lie on a letter, so a stretch of the middle row is searched. The
    // background's red is only 10, so a value above 200 must be ink.
    for (int x = 100; x < 220; ++x)
        sawInk = sawInk || at({static_cast<float>(x), 90}).r > 200;
    EXPECT_TRUE(sawInk);

    // remakes is the count expected for the one frame drawn right after the change, not a running
    // total.
    struct Step {
        const char* what;
        std::function<void()> change;
        int remakes;
    };
    // The steps build on each other and each is compared with the frame before it, so their order
    // matters. Colour costs nothing because it is applied when the picture is drawn, while a new
    // screen scale needs letters of another pixel size. The last step shows that the remakes stop
    // once nothing changes.
    const Step steps[] = {
        {"nothing", [] {}, 0},
        {"colour",
         [&] {
             text->color = {1, 0, 0, 1};
         },
         0},
        {"the same string again", [&] { text->setText("Limbfall"); }, 0},
        {"text", [&] { text->setText("Limbfall!"); }, 1},
        {"size", [&] { text->fontSize = 100; }, 1},
        {"boldness", [&] { text->bold = true; }, 1},
        {"wrap width",
         [&] {
             label->getComponent<RectTransform>()->size = {600, 300};
         },
         1},
        {"screen scale", [&] { Screen::setSize(640, 360); }, 1},
        {"alignment (it lays out wrapped lines)", [&] { text->alignment = TextAlignment::TopLeft; }, 1},
        {"nothing after all that", [] {}, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        render();
        EXPECT_EQ(display->lastFrameStats().textRemakes, step.remakes);
    }
}

TEST_F(RenderTest, ParticleBurstsLiveTheirLifetimeAndThenReadAsStopped) {
    SceneObject* o = engine.world().createObject("Hit");
    // The object is hidden before the component is added, so that the burst cannot start until its
    // settings are in place.
    o->setActive(false);
    auto* ps = o->addComponent<ParticleSystem>();
    ps->count = 30;
    ps->lifetime = 0.5f;
    ps->speed = 2.0f;
    ps->color = kGreen.toColor();
    // Without fading, and with the same size from start to end, the particles keep their full
    // colour and the middle pixel can be compared exactly.
    ps->fade = false;
    ps->size = 0.4f;
    ps->endSize = 0.4f;
    EXPECT_TRUE(ps->isStopped());
    o->setActive(true);  // plays on show
    // No frame has run yet: the whole burst exists as soon as the object is shown.
    EXPECT_EQ(ps->aliveCount(), 30);
    render();
    EXPECT_EQ(display->lastFrameStats().particles, 30);
    EXPECT_EQ(atWorld({0.0f, 0.0f}), kGreen);

    engine.runFrames(20);  // 1/3 s
    EXPECT_FALSE(ps->isStopped());
    for (const auto& p : ps->particles())
        if (p.alive) {
            // After 20 frames at 60 a second a particle has gone at most 2 * 0.333 = 0.667 units;
            // 0.34 leaves a little room for rounding.
            EXPECT_LE(p.position.length(), 2.0f * 0.34f);
        }
    engine.time().setTimeScale(0.0f);  // frozen game time: the burst waits
    // 60 frames are a full second, twice the lifetime, so the burst would be over if it ran on
    // real time.
    engine.runFrames(60);
    EXPECT_FALSE(ps->isStopped());
    engine.time().setTimeScale(1.0f);
    // 20 + 11 = 31 frames of game time make about 0.517 s, just past the lifetime of 0.5. Thirty
    // would land right on the limit, where rounding decides.
    engine.runFrames(11);
    EXPECT_TRUE(ps->isStopped());
    render();
    EXPECT_EQ(display->lastFrameStats().particles, 0);

    // A burst that has ended can be started again on the same component.
    ps->play();
    EXPECT_FALSE(ps->isStopped());
    o->setActive(false);  // hiding clears it
    EXPECT_TRUE(ps->isStopped());
}

TEST_F(RenderTest, AHeadlessFrameDrawsNothing) {
    box("Bottom", {0.0f, 0.0f}, {2.0f, 2.0f}, kRed, 0);
    EXPECT_FALSE(display->hasWindow());
    // Running frames does not draw without a window; only an explicit off-screen render does, so
    // the counts stay at zero although the scene has a box.
    engine.runFrames(3);
    EXPECT_EQ(display->lastFrameStats().sprites, 0);
    EXPECT_EQ(display->lastFrameStats().drawCalls, 0);
    // Without a window the call still switches the mode that fullscreen() reports.
    display->toggleFullscreen();
    EXPECT_TRUE(display->fullscreen());
}

// A window run on SDL's dummy video driver (no display needed): the pump turns mouse presses into
// taps, hands every event to the listeners, and handles F11 and quit; frames draw to the window.
TEST(WindowRun, ThePumpDeliversEventsAndFramesDrawToTheWindow) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    Engine engine;
    Display::Options options;
    options.headless = false;
    auto* display = static_cast<Display*>(&engine.addModule(std::make_unique<Display>(options)));
    ASSERT_TRUE(display->hasWindow());
    EXPECT_EQ(Screen::width(), 1280);
    EXPECT_EQ(Screen::height(), 720);

    // Listeners receive the event as a plain pointer, which keeps SDL out of their interface, so
    // it is cast back here. Only the type is copied out.
    struct Recorder : PlatformEventListener {
        std::vector<Uint32> types;
        void onPlatformEvent(const void* e) override {
            types.push_back(static_cast<const SDL_Event*>(e)->type);
        }
    } recorder;
    // The listener list is shared by the process and the recorder lives on this test's stack, so
    // it has to be taken off the list before the test ends.
    PlatformEvents::addListener(&recorder);

    SceneObject* c = engine.world().createObject("Canvas");
    c->addComponent<Canvas>();
    SceneObject* b = engine.world().createObject("Btn", c);
    b->addComponent<RectTransform>()->size = {300, 150};
    b->addComponent<Image>();
    int clicks = 0;
    b->addComponent<Button>()->onClick.addListener([&] { ++clicks; });

    auto push = [](SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); };
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    // The middle of the 1280 x 720 window, where the button lies since it was given no position of
    // its own.
    press.button.x = 640;
    press.button.y = 360;
    // The release is copied from the press to keep the same button and position: a click needs
    // both to land on the same widget.
    SDL_Event release = press;
    release.type = SDL_MOUSEBUTTONUP;
    SDL_Event f11{};
    f11.type = SDL_KEYDOWN;
    f11.key.keysym.scancode = SDL_SCANCODE_F11;
    // Events left over from opening the window are dropped, so the frame starts with the three
    // pushed below.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    push(press);
    push(release);
    push(f11);
    engine.runFrame();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(display->fullscreen());
    EXPECT_GE(display->lastFrameStats().widgets, 1);
    // At least three and not exactly three, because SDL may add events of its own while the window
    // changes mode.
    EXPECT_GE(recorder.types.size(), 3u);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    engine.runFrame();
    // The quit event only sets a request on the engine; the frame finishes normally and the test
    // goes on.
    EXPECT_TRUE(engine.quitRequested());
    PlatformEvents::removeListener(&recorder);
    EXPECT_EQ(PlatformEvents::listenerCount(), 0u);
}

}  // namespace
