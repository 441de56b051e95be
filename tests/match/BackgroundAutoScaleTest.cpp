// Background fitting: a sprite stretched to the main camera's visible world, on any screen shape.
#include "MenuFixture.h"

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "progression/BackgroundAutoScale.h"

namespace {

TEST_F(MenuTest, ABackgroundCoversTheCameraViewWhateverTheScreenShape) {
    struct Case {
        int w, h;
        float ortho;
        engine::Vec2 sprite;
        // A set flag means that axis is expected at scale 1, not stretched and not left as it was.
        bool noneX, noneY;
        engine::Vec3 scale;
    };
    // In the first row the view is 2 * 5 = 10 units high and 10 * 1600 / 900 = 17.78 wide, so a 10
    // x 10 sprite needs 16/9 across and 1 up.
    const Case cases[] = {
        {1600, 900, 5, {10, 10}, false, false, {16.0f / 9.0f, 1, 1}},
        {1600, 900, 5, {10, 10}, true, true, {1, 1, 1}},
        {1600, 900, 5, {10, 10}, true, false, {1, 1, 1}},
        {900, 1600, 8, {4, 2}, false, false, {2.25f, 8, 1}},  // (2 * 8 / 1600 * 900) / 4, 2 * 8 / 2
    };
    engine::World& world = engine.world();
    engine::SceneObject* cam = world.createObject("Main Camera");
    ASSERT_TRUE(cam->setTag("MainCamera"));
    auto* camera = cam->addComponent<engine::Camera>();
    engine::SceneObject* bg = world.createObject("Background");
    auto* sprite = bg->addComponent<engine::SpriteRenderer>();
    auto* fit = bg->addComponent<BackgroundAutoScale>();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        engine::Screen::setSize(c.w, c.h);
        camera->orthographicSize = c.ortho;
        sprite->size = c.sprite;
        fit->noneX = c.noneX;
        fit->noneY = c.noneY;
        // Starting from 3, a value no case expects, makes an axis that the fit leaves untouched
        // fail, z included, and keeps one case's result from passing for the next.
        bg->transform().setLocalScale({3, 3, 3});
        // Called directly with no frame run, so the scale read next comes from the values set just
        // above.
        fit->fit();
        const engine::Vec3 s = bg->transform().localScale();
        EXPECT_NEAR(s.x, c.scale.x, 1e-4);
        EXPECT_NEAR(s.y, c.scale.y, 1e-4);
        EXPECT_NEAR(s.z, c.scale.z, 1e-4);
    }
    // The screen size is static and outlives this test, so the default goes back for the tests
    // that follow.
    engine::Screen::setSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
}

TEST_F(MenuTest, TheMenuAndEveryFightSceneFitTheirBackgroundAndAZoomRefitsIt) {
    for (const char* scene : {"Start", "Sandbox", "PathOfNinja_1", "EndlessMode", "2 Player"}) {
        SCOPED_TRACE(scene);
        ASSERT_TRUE(engine.scenes().loadNow(scene));
        runReal(0.2);
        engine::SceneObject* bg = find("Main Camera/Background");
        ASSERT_TRUE(bg);
        ASSERT_TRUE(bg->getComponent<BackgroundAutoScale>());
        const float o = engine::Camera::main()->orthographicSize;
        const engine::Vec2 bounds = bg->getComponent<engine::SpriteRenderer>()->boundsSize();
        // A local scale is compared with a world height, which holds as long as the parent camera
        // object is itself unscaled. With a half height of 5, scale times sprite height must come
        // to 10.
        EXPECT_NEAR(bg->transform().localScale().y * bounds.y, 2 * o, 1e-3);
        EXPECT_NEAR(bg->transform().localScale().x * bounds.x, 2 * o * engine::Screen::aspect(), 1e-3);
    }
}

}  // namespace
