// Surfaces and backdrops: tiled art cut at the edges without seams or refused batches, a floor whose
// depth reaches past the view, only the tiles on the screen drawn; backdrop layers that cover every
// screen shape, keep their anchor and move with the camera by their parallax, never showing an edge.
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Display.h"
#include "engine/render/Backdrop.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/TiledRenderer.h"
#include "engine/render/VectorArt.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace engine;

// A tile: red, its bottom-right quarter blue.
const std::string kTile = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 40 40">
  <rect width="40" height="40" fill="#FF0000"/><rect x="20" y="20" width="20" height="20" fill="#0000FF"/></svg>)";
const std::string kWide = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 160 90">
  <rect width="160" height="90" fill="#00FF00"/><rect y="80" width="160" height="10" fill="#0000FF"/></svg>)";

class SurfaceArtTest : public ::testing::Test {
protected:
    Engine engine;
    Display* display = nullptr;
    Camera* camera = nullptr;
    int width = 0, height = 0;
    std::vector<Color32> pixels;

    void SetUp() override {
        Screen::setSize(320, 180);
        display = static_cast<Display*>(&engine.addModule(std::make_unique<Display>(Display::Options{})));
        SceneObject* cam = engine.world().createObject("Main Camera");
        cam->setTag("MainCamera");
        camera = cam->addComponent<Camera>();
        camera->orthographicSize = 5.0f;  // 18 pixels per unit
        camera->backgroundColor = {0.0f, 0.0f, 0.0f, 1.0f};
    }
    void TearDown() override { Screen::setSize(Screen::kDefaultWidth, Screen::kDefaultHeight); }

    void render() { ASSERT_TRUE(display->renderOffscreen(width, height, pixels)); }
    Color32 atWorld(Vec2 world) const {
        const Vec2 s = camera->worldToScreenPoint({world, 0.0f});
        return pixels.at(static_cast<std::size_t>(s.y) * width + static_cast<std::size_t>(s.x));
    }
};

TEST_F(SurfaceArtTest, TilesRepeatFromTheTopLeftAreCutAtTheEdgesAndLeaveNoSeams) {
    auto* surface = engine.world().createObject("Floor")->addComponent<TiledRenderer>();
    surface->fill = VectorArt::fromText(kTile, "tile");
    surface->tileSize = {2.0f, 2.0f};
    surface->size = {7.0f, 3.0f};  // three and a half tiles by one and a half
    surface->outlineWidth = 0.0f;
    surface->depthColor = {1.0f, 1.0f, 1.0f, 1.0f};  // the backing: white would show in a seam
    render();
    EXPECT_EQ(surface->lastTileCount(), 8);
    // The first tile's top-left quarter is red, its bottom-right blue.
    EXPECT_EQ(atWorld({-3.0f, 1.0f}), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(atWorld({-2.0f, 0.0f}), (Color32{0, 0, 255, 255}));
    // The cut tile at the right shows the left half of the art (red above, red below: its blue
    // quarter is cut away), and the rectangle ends where it should.
    EXPECT_EQ(atWorld({3.3f, 0.3f}), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(atWorld({3.8f, 0.0f}), (Color32{0, 0, 0, 255}));
    // Along a tile joint no white backing shows through.
    for (float y = -1.4f; y < 1.4f; y += 0.1f) {
        const Color32 c = atWorld({-1.0f, y});
        EXPECT_FALSE(c.r > 200 && c.g > 200 && c.b > 200) << y;
    }
}

TEST_F(SurfaceArtTest, AFloorsDepthFillsBelowItAndOnlyTheTilesOnTheScreenAreDrawn) {
    auto* floor = engine.world().createObject("Ground")->addComponent<TiledRenderer>();
    floor->object().transform().setPosition(Vec2{0.0f, -2.0f});
    floor->fill = VectorArt::fromText(kTile, "tile");
    floor->tileSize = {1.0f, 1.0f};
    floor->size = {400.0f, 2.0f};
    floor->depth = 30.0f;
    floor->depthColor = floor->depthEndColor = {0.0f, 1.0f, 0.0f, 1.0f};
    render();
    EXPECT_EQ(atWorld({0.2f, -2.5f}).g, 0);    // the tiles
    EXPECT_EQ(atWorld({0.2f, -4.5f}).g, 255);  // below the floor: its depth, not the background
    // 400 tiles wide, but the screen sees about 18 of them across two rows.
    EXPECT_LE(floor->lastTileCount(), 2 * 20);
    EXPECT_GE(floor->lastTileCount(), 2 * 17);
}

TEST_F(SurfaceArtTest, ABackdropCoversEveryScreenShapeKeepingItsAnchor) {
    auto* layer = engine.world().createObject("Far")->addComponent<Backdrop>();
    layer->art = VectorArt::fromText(kWide, "wide");  // 16:9, a blue band along its bottom
    layer->anchor = {0.5f, 0.0f};
    layer->parallax = 0.0f;
    for (Vec2 shape : {Vec2{320, 180}, Vec2{240, 180}, Vec2{390, 180}, Vec2{420, 180}}) {
        SCOPED_TRACE(testing::Message() << shape.x << "x" << shape.y);
        Screen::setSize(static_cast<int>(shape.x), static_cast<int>(shape.y));
        render();
        // Covered corner to corner, and the bottom band (the anchor) stays on the screen's bottom.
        for (Vec2 p :
             {Vec2{1, 1}, Vec2{shape.x - 2, 1}, Vec2{1, shape.y / 2}, Vec2{shape.x - 2, shape.y / 2}})
            EXPECT_EQ(pixels.at(static_cast<std::size_t>(p.y) * width + static_cast<std::size_t>(p.x)).g,
                      255);
        const Color32 bottom = pixels.at(static_cast<std::size_t>(height - 2) * width + width / 2);
        EXPECT_GT(bottom.b, 200);
    }
}

TEST_F(SurfaceArtTest, ABackdropFollowsTheCameraByItsParallaxWithinItsSlack) {
    auto* layer = engine.world().createObject("Near")->addComponent<Backdrop>();
    layer->art = VectorArt::fromText(kWide, "wide");
    layer->parallax = 0.5f;
    layer->slack = 0.2f;
    WorldView view;
    view.pixelsPerUnit = 18.0f;
    view.halfW = 160.0f;
    view.halfH = 90.0f;
    const Rect home = layer->placement(view);
    EXPECT_NEAR(home.w, 320.0f * 1.2f, 0.5f);
    view.eye = {2.0f, 0.0f};  // the camera goes right: the layer moves left, half as far as the world
    EXPECT_NEAR(layer->placement(view).x, home.x - 0.5f * 2.0f * 18.0f, 0.01f);
    view.eye = {200.0f, -200.0f};  // far right and down: held at its edges, never uncovering the screen
    const Rect far = layer->placement(view);
    EXPECT_FLOAT_EQ(far.x, 320.0f - far.w);
    EXPECT_NEAR(far.y, 180.0f - far.h, 0.01f);
    EXPECT_LE(far.x, 0.0f);
    EXPECT_LE(far.y, 0.0f);
}

}  // namespace
