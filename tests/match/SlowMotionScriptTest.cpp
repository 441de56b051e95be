// Slow motion: the frozen opening, hit slow-downs and their extension, the death slow-down, pause.
#include "core/BadLogic.h"
#include "engine/render/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "match/SlowMotionScript.h"

#include <gtest/gtest.h>

namespace {

class SlowMotionTest : public ::testing::Test {
protected:
    // A 10 ms virtual frame keeps the real-time arithmetic exact enough to read.
    engine::Engine eng{engine::Engine::Options{0.01, 8}};
    engine::Camera* camera = nullptr;
    SlowMotionScript* slow = nullptr;

    void SetUp() override {
        BadLogic::reset();
        auto* camObject = eng.world().createObject("Main Camera");
        camera = camObject->addComponent<engine::Camera>();
        auto* holder = eng.world().createObject("SlowMotion");
        slow = holder->addComponent<SlowMotionScript>();
        slow->ortgSizeNormal = 12.0f;
        slow->ortgSizeMin = 10.0f;
        slow->timeScale = 1.0f;
        slow->smooth = 0.02f;
        eng.runFrame();  // first frame: onStart freezes the scene
    }

    // Play as it runs after "GO!".
    void startPlay() {
        slow->camstart = false;
        eng.time().setTimeScale(slow->timeScale);
    }
    // Runs until `seconds` of real time have passed and returns the time scale seen on each frame.
    void runReal(double seconds) { eng.runFor(seconds); }
};

TEST_F(SlowMotionTest, OpensFrozenAtSixteenAndClosesInInRealTime) {
    EXPECT_FLOAT_EQ(eng.time().timeScale(), 0.0f);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 16.0f);
    EXPECT_TRUE(slow->camstart);
    EXPECT_FLOAT_EQ(slow->ortgSizeMax, 18.0f);  // raised by 2 once before the first frame
    EXPECT_EQ(SlowMotionScript::Instance.get(), slow);

    slow->startCamZoom();
    runReal(1.0);
    // One 0.02 step every 0.02 real seconds although the game clock stands still.
    EXPECT_NEAR(camera->orthographicSize, 15.0f, 0.05f);
    EXPECT_FLOAT_EQ(eng.time().timeScale(), 0.0f);
    runReal(30.0);
    EXPECT_LE(camera->orthographicSize, 12.0f);
    EXPECT_GT(camera->orthographicSize, 12.0f - 0.02f);
}

TEST_F(SlowMotionTest, HitSlowsForTwoTenthsAndExtendsWhileHitsKeepComing) {
    startPlay();
    eng.runFrame();
    EXPECT_FLOAT_EQ(eng.time().timeScale(), 1.0f);
    EXPECT_NEAR(eng.time().physicsStep(), 0.02f, 1e-6f);

    const double t0 = eng.time().realTime();
    slow->_SlowOnHit();
    eng.runFrame();
    EXPECT_FLOAT_EQ(eng.time().timeScale(), 0.05f);
    EXPECT_NEAR(eng.time().physicsStep(), 0.001f, 1e-6f);
    runReal(0.1);
    slow->_SlowOnHit();  // a second hit at 0.1 s: the first wait sees it and waits again
    while (slow->slowOnHit && eng.time().realTime() - t0 < 2.0)
        eng.runFrame();
    const double span = eng.time().realTime() - t0;
    EXPECT_NEAR(span, 0.4, 0.03);
    eng.runFrame();
    EXPECT_FLOAT_EQ(eng.time().timeScale(), 1.0f);
}

TEST_F(SlowMotionTest, DeathWithoutHitSlowsForAboutEightTenths) {
    startPlay();
    eng.runFrame();
    const double t0 = eng.time().realTime();
    slow->_SlowOnHit();
    slow->_slowOnDeath();
    EXPECT_FLOAT_EQ(eng.time().timeScale(), 0.01f);
    eng.runFrame();
    EXPECT_FLOAT_EQ(eng.time().timeScale(), 0.05f);  // the per-frame logic replaces 0.01
    while (slow->slowOnHit && eng.time().realTime() - t0 < 3.0)
        eng.runFrame();
    EXPECT_NEAR(eng.time().realTime() - t0, 0.8, 0.05);
    EXPECT_FALSE(slow->slowDeath);
}

TEST_F(SlowMotionTest, PauseAndStopcamLeaveTheTimeScaleAlone) {
    startPlay();
    BadLogic::pause = true;
    eng.time().setTimeScale(0.0f);
    slow->_SlowOnHit();
    runReal(0.1);
    EXPECT_FLOAT_EQ(eng.time().timeScale(), 0.0f);

    BadLogic::pause = false;
    slow->stopcam = true;
    eng.time().setTimeScale(0.7f);
    runReal(0.1);
    EXPECT_FLOAT_EQ(eng.time().timeScale(), 0.7f);
}

TEST_F(SlowMotionTest, FlippingFramingEveryFrameKeepsTheCameraStill) {
    startPlay();
    camera->orthographicSize = 14.0f;
    for (int i = 0; i < 100; ++i) {
        slow->lookedPlayer = (i % 2) == 0;
        eng.runFrame();
    }
    EXPECT_FLOAT_EQ(camera->orthographicSize, 14.0f);

    // Framed well for good: after the 0.25 s latch the camera closes in towards the resting size.
    slow->lookedPlayer = true;
    runReal(0.5);
    EXPECT_LT(camera->orthographicSize, 14.0f);
    SlowMotionScript::Instance->SetCamNormal();
    EXPECT_FLOAT_EQ(camera->orthographicSize, 14.0f);
}

}  // namespace
