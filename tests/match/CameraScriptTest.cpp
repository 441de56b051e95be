// The fight camera: the aim point is the mean of the tracked points, the smooth style eases there
// and locks once on target, and the farthest point decides whether the fighters are framed well.
#include "combat/CombatLinks.h"
#include "core/BadLogic.h"
#include "engine/core/Engine.h"
#include "engine/core/Project.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/EffectsLevel.h"
#include "engine/ui/Animation.h"
#include "match/CameraScript.h"
#include "match/OldTVScript.h"
#include "match/SlowMotionScript.h"

#include <algorithm>

#include <gtest/gtest.h>

#include <string>

namespace {

class CameraScriptTest : public ::testing::Test {
protected:
    engine::Engine eng{engine::Engine::Options{1.0 / 60.0, 8}};
    CameraScript* cam = nullptr;
    SlowMotionScript* slow = nullptr;
    engine::SceneObject* follow = nullptr;
    engine::SceneObject* enemyA = nullptr;
    engine::SceneObject* enemyB = nullptr;

    void SetUp() override {
        BadLogic::reset();
        auto* camObject = eng.world().createObject("Main Camera");
        camObject->transform().setPosition(engine::Vec3{0, 0, -10});
        camObject->addComponent<engine::Camera>()->orthographicSize = 10.0f;
        slow = eng.world().createObject("Slow")->addComponent<SlowMotionScript>();
        auto* player = eng.world().createObject("PlayerFighter");
        follow = eng.world().createObject("FollowPoint", player);
        cam = camObject->addComponent<CameraScript>();
        cam->player = follow;
        enemyA = eng.world().createObject("CenterPoint");
        enemyB = eng.world().createObject("CenterPoint");
        cam->enemiesTrans = {enemyA, enemyB};
        eng.runFrame();  // before the first frame the camera takes its player from the tag (none here)
        cam->player = follow;
        cam->enemiesTrans = {enemyA, enemyB};
        slow->camstart = false;
    }
};

TEST_F(CameraScriptTest, AimsAtTheMeanEasesThereAndLocksOnTarget) {
    follow->transform().setPosition(engine::Vec2{-3, 0});
    enemyA->transform().setPosition(engine::Vec2{3, 0});
    enemyB->transform().setPosition(engine::Vec2{6, 3});
    eng.runFrame();
    EXPECT_FLOAT_EQ(cam->target.x, 2.0f);
    EXPECT_FLOAT_EQ(cam->target.y, 1.0f);
    EXPECT_EQ(cam->countIndex, 3);
    EXPECT_TRUE(cam->styleA);
    // 5 % of the remaining way per frame, whatever the frame time.
    const engine::Vec3 p = cam->transform().position();
    EXPECT_NEAR(p.x, 0.05f * 2.0f, 1e-4f);
    eng.runFor(6.0);
    EXPECT_FALSE(cam->styleA);  // on target at a 0.5 s check: locked
    EXPECT_FLOAT_EQ(cam->transform().position().x, 2.0f);
    EXPECT_FLOAT_EQ(cam->transform().position().z, -10.0f);
    EXPECT_TRUE(slow->lookedPlayer);

    // A fallen enemy: its entry empties, the smooth style comes back and the aim ignores it.
    cam->_RemoveTarger(enemyB->instanceId());
    eng.runFrame();
    EXPECT_TRUE(cam->styleA);
    EXPECT_FLOAT_EQ(cam->target.x, 0.0f);
    EXPECT_EQ(cam->countIndex, 2);
}

TEST_F(CameraScriptTest, AFarPointIsNotFramedWellAndPauseFreezesTheCamera) {
    follow->transform().setPosition(engine::Vec2{0, 0});
    enemyA->transform().setPosition(engine::Vec2{1, 0});
    enemyB->transform().setPosition(engine::Vec2{200, 0});  // far off screen
    eng.runFrame();
    EXPECT_FALSE(slow->lookedPlayer);
    EXPECT_FLOAT_EQ(cam->point_Cam_check.x, 200.0f);

    BadLogic::pause = true;
    const engine::Vec3 before = cam->transform().position();
    eng.runFor(1.0);
    EXPECT_FLOAT_EQ(cam->transform().position().x, before.x);
}

TEST_F(CameraScriptTest, EverySmoothStyleReplaysTheOverlayAndAMovingAimKeepsItSmooth) {
    auto* overlay = eng.world().createObject("OldTV");
    auto* fade = overlay->addComponent<engine::KeyframeAnimation>();
    fade->times = {0.0f, 0.2f};
    auto* tv = overlay->addComponent<OldTVScript>();
    tv->twAl = fade;
    cam->OldTV = tv;
    eng.runFor(1.0);
    ASSERT_FALSE(cam->styleA);  // everything at the origin: on target, locked
    ASSERT_FALSE(fade->isPlaying());

    cam->slowCam();  // the revive framing
    eng.runFrame();
    EXPECT_TRUE(cam->styleA);
    EXPECT_TRUE(fade->isPlaying());  // replayed as the smooth style began

    // An aim point that runs away is never reached: smooth for as long as it moves, and the
    // re-checks every half second replay nothing.
    for (int i = 0; i < 120; ++i) {
        follow->transform().setPosition(engine::Vec2{0.3f * static_cast<float>(i), 0});
        fade->stop();
        eng.runFrame();
        ASSERT_TRUE(cam->styleA) << "frame " << i;
        ASSERT_FALSE(fade->isPlaying()) << "frame " << i;
    }
    eng.runFor(8.0);  // it stops: the camera arrives and locks
    EXPECT_FALSE(cam->styleA);

    // New enemies from a spawner: smooth at once, the list replaced at the end of the frame.
    cam->addNewEnemies(1, {enemyB, enemyA});
    EXPECT_TRUE(cam->styleA);
    EXPECT_EQ(cam->enemiesTrans.size(), 2u);
    enemyB->transform().setPosition(engine::Vec2{follow->transform().position().x + 4.0f, 2.0f});
    eng.runFrame();
    ASSERT_EQ(cam->enemiesTrans.size(), 1u);
    EXPECT_EQ(cam->enemiesTrans[0].get(), enemyB);
    EXPECT_TRUE(fade->isPlaying());
    eng.runFrame();
    EXPECT_EQ(cam->countIndex, 2);
    EXPECT_FLOAT_EQ(cam->target.x, follow->transform().position().x + 2.0f);

    cam->addNewEnemies(0, {enemyA});  // none: the player alone
    eng.runFrames(2);
    EXPECT_TRUE(cam->enemiesTrans.empty());
    EXPECT_EQ(cam->countIndex, 1);
    EXPECT_FLOAT_EQ(cam->target.x, follow->transform().position().x);
}

// A heavy blow shakes the picture (not the aim), in real time, fading within half a second; a light
// one does not, and with the effects option at 0 nothing moves.
TEST_F(CameraScriptTest, HeavyBlowsShakeThePictureBrieflyAndTheEffectsOptionScalesIt) {
    auto* camera = cam->object().getComponent<engine::Camera>();
    combatlinks::blowLanded({0, 0}, 0.3f);
    eng.runFrame();
    EXPECT_FLOAT_EQ(camera->shakeOffset.length(), 0.0f);
    eng.time().setTimeScale(0.05f);  // slow motion does not stretch the shake
    combatlinks::blowLanded({0, 0}, 1.0f);
    float largest = 0.0f;
    for (int i = 0; i < 10; ++i) {
        eng.runFrame();
        largest = std::max(largest, camera->shakeOffset.length());
    }
    EXPECT_GT(largest, 0.05f);
    EXPECT_LE(largest, ScreenShake::kMaxOffset * 1.5f);
    EXPECT_FLOAT_EQ(cam->target.z, -10.0f);
    eng.runFor(0.6);
    EXPECT_FLOAT_EQ(camera->shakeOffset.length(), 0.0f);

    engine::EffectsLevel::set(0.0f);
    cam->shake(1.0f);
    eng.runFrame();
    EXPECT_FLOAT_EQ(camera->shakeOffset.length(), 0.0f);
    engine::EffectsLevel::set(1.0f);
}

}  // namespace
