// SVG art: files checked when loaded, pictures made at the size the screen needs in steps (once per
// step, kept, never while a frame still points at them), and a world sprite that draws its art
// without making pictures on steady frames.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Display.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/VectorArt.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace engine;

// Some line of the capture names `text`.
bool mentions(const LogCapture& capture, std::string_view text) {
    for (const LogLine& line : capture.lines())
        if (line.text.find(text) != std::string::npos) return true;
    return false;
}

// A red square in a dark ring, 40 x 20 units.
const std::string kBadge = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 40 20">
  <rect x="2" y="2" width="36" height="16" rx="4" fill="#FF0000" stroke="#101010" stroke-width="3"/>
</svg>)";

TEST(VectorArtFile, TheViewBoxOrElseWidthAndHeightGiveTheNaturalSize) {
    ArtPtr boxed = VectorArt::fromText(kBadge, "badge");
    ASSERT_NE(boxed, nullptr);
    EXPECT_FLOAT_EQ(boxed->naturalSize().x, 40.0f);
    EXPECT_FLOAT_EQ(boxed->naturalSize().y, 20.0f);
    ArtPtr sized = VectorArt::fromText(
        R"(<?xml version="1.0"?><svg width="30px" height="60" xmlns="http://www.w3.org/2000/svg"><circle cx="15" cy="30" r="10" fill="#fff"/></svg>)",
        "sized");
    ASSERT_NE(sized, nullptr);
    EXPECT_FLOAT_EQ(sized->aspect(), 0.5f);
}

TEST(VectorArtFile, BadTextGivesNoArtAndALogLine) {
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"empty", ""},
        {"no svg root", "<html><body>hello</body></html>"},
        {"no size", R"(<svg xmlns="http://www.w3.org/2000/svg"><rect width="4" height="4"/></svg>)"},
        {"zero view box", R"(<svg viewBox="0 0 0 10"></svg>)"},
        {"not text", std::string("<svg viewBox=\"0 0 4 4\">\0\x01</svg>", 26)},
        {"too big", "<svg viewBox=\"0 0 4 4\">" + std::string(VectorArt::kMaxBytes, ' ') + "</svg>"},
        {"huge view box", R"(<svg viewBox="0 0 90000 10"></svg>)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture capture;
        EXPECT_EQ(VectorArt::fromText(c.text, c.what), nullptr);
        EXPECT_TRUE(mentions(capture, c.what));
    }
}

TEST(VectorArtFile, ArtIsLoadedOnceFromTheAssetsAndAMissingFileIsRefused) {
    ArtPtr a = VectorArt::load("art/fighter/head_player.svg");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(VectorArt::load("art/fighter/head_player.svg"), a);
    LogCapture capture;
    EXPECT_EQ(VectorArt::load("art/no/such.svg"), nullptr);
    EXPECT_EQ(VectorArt::load("../outside.svg"), nullptr);
    EXPECT_TRUE(mentions(capture, "art/no/such.svg"));
    EXPECT_TRUE(mentions(capture, "../outside.svg"));
}

TEST(VectorArtSizes, APictureIsAtLeastTheSizeAskedAndAtMostOneStepLarger) {
    ArtPtr art = VectorArt::fromText(kBadge, "badge");
    ASSERT_NE(art, nullptr);
    for (float wide : {12.0f, 40.0f, 57.0f, 300.0f}) {
        SCOPED_TRACE(wide);
        VectorArt::beginFrame();
        const Sprite* p = art->rasterFor({wide, 1.0f});
        ASSERT_NE(p, nullptr);
        EXPECT_GE(p->width(), static_cast<int>(wide));
        EXPECT_LE(p->width(), static_cast<int>(wide * 1.1f) + 2);
        EXPECT_NEAR(static_cast<float>(p->width()) / static_cast<float>(p->height()), 2.0f, 0.15f);
    }
    // Its own shape decides: a tall request on this wide picture is met by its height.
    const Sprite* tall = art->rasterFor({10.0f, 50.0f});
    ASSERT_NE(tall, nullptr);
    EXPECT_GE(tall->height(), 50);
    // The middle pixel is the red fill, the corner outside the rounded ring is clear.
    const std::size_t middle =
        static_cast<std::size_t>(tall->height() / 2) * tall->width() + tall->width() / 2;
    EXPECT_EQ(tall->pixels()[middle], (Color32{255, 0, 0, 255}));
    EXPECT_EQ(tall->pixels()[0].a, 0);
}

TEST(VectorArtSizes, EachStepIsMadeOnceAndTheOldestUnusedStepMakesRoom) {
    ArtPtr art = VectorArt::fromText(kBadge, "badge");
    ASSERT_NE(art, nullptr);
    const int before = art->rasterCount();
    VectorArt::beginFrame();
    const Sprite* first = art->rasterFor({100.0f, 50.0f});
    EXPECT_EQ(art->rasterFor({99.0f, 49.0f}), first);  // the same step
    EXPECT_EQ(art->rasterCount(), before + 1);
    // Sizes a step apart each make one picture, until kMaxSizes are kept.
    float wide = 100.0f;
    for (int i = 0; i < VectorArt::kMaxSizes + 2; ++i) {
        VectorArt::beginFrame();
        wide *= 1.2f;
        art->rasterFor({wide, 1.0f});
    }
    EXPECT_EQ(art->rasterCount(), before + 1 + VectorArt::kMaxSizes + 2);
    // Within one frame every kept size stays valid: when all are in use, the nearest one serves.
    VectorArt::beginFrame();
    wide = 20.0f;
    const Sprite* seen[VectorArt::kMaxSizes + 2] = {};
    for (auto& s : seen) {
        s = art->rasterFor({wide, 1.0f});
        wide *= 1.3f;
    }
    const int made = art->rasterCount();
    EXPECT_NE(art->rasterFor({wide * 3.0f, 1.0f}), nullptr);
    EXPECT_EQ(art->rasterCount(), made);
    for (const Sprite* s : seen)
        EXPECT_GT(s->width(), 0);  // none was dropped under the frame's feet
}

TEST(VectorArtDrawing, ASpriteDrawsItsArtAndSteadyFramesMakeNoPictures) {
    Engine engine;
    Screen::setSize(320, 180);
    auto* display = static_cast<Display*>(&engine.addModule(std::make_unique<Display>(Display::Options{})));
    SceneObject* cam = engine.world().createObject("Main Camera");
    cam->setTag("MainCamera");
    cam->addComponent<Camera>()->orthographicSize = 5.0f;  // 18 pixels per unit
    auto* s = engine.world().createObject("Badge")->addComponent<SpriteRenderer>();
    s->art = VectorArt::fromText(kBadge, "badge");
    s->size = {4.0f, 2.0f};
    int w = 0, h = 0;
    std::vector<Color32> pixels;
    ASSERT_TRUE(display->renderOffscreen(w, h, pixels));
    EXPECT_EQ(display->lastFrameStats().rasters, 1);
    const Color32 centre = pixels[static_cast<std::size_t>(h / 2) * w + w / 2];
    EXPECT_GT(centre.r, 200);
    EXPECT_LT(centre.g, 40);
    const Color32 edge = pixels[static_cast<std::size_t>(h / 2) * w + w / 2 + 35];  // the ring, 2 units out
    EXPECT_LT(edge.r, 90);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(display->renderOffscreen(w, h, pixels));
        EXPECT_EQ(display->lastFrameStats().rasters, 0);
    }
    s->color = {0.0f, 1.0f, 0.0f, 1.0f};  // the tint multiplies: red art under a green tint is dark
    ASSERT_TRUE(display->renderOffscreen(w, h, pixels));
    EXPECT_LT(pixels[static_cast<std::size_t>(h / 2) * w + w / 2].r, 40);
    Screen::setSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
}

}  // namespace
