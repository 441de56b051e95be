// Tweens and keyframe animations: values over real time, punches that end where they began, events
// at keyframes, restarts from the start.
#include "engine/ui/Animation.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Tween.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <algorithm>

using engine::Vec3;

namespace {

// Steps an engine by whole frames and compares an object's scale, position or alpha with the value
// due at that time. At 60 frames a second, 15 frames are 0.25 s.
class TweenTest : public ::testing::Test {
protected:
    engine::Engine engine;  // 60 frames per virtual second
    // Must stay below the engine: members are initialised in the order they are declared, and this
    // one uses the engine's world.
    engine::SceneObject* object = engine.world().createObject("Thing");
};

TEST_F(TweenTest, AlphaFadesEveryWidgetAndSpriteOfTheObjectInRealTime) {
    auto* image = object->addComponent<engine::Image>();
    auto* sprite = object->addComponent<engine::SpriteRenderer>();
    bool done = false;
    engine::Tween::on(*object).alpha(0.0f, 0.5f).then([&] { done = true; });
    engine.time().setTimeScale(0.0f);  // menus are frozen; tweens still run
    engine.runFrames(16);              // 0.27 s
    EXPECT_NEAR(image->color.a, 0.5f, 0.04f);
    EXPECT_FLOAT_EQ(sprite->color.a, image->color.a);
    EXPECT_FALSE(done);
    // 32 frames in all, or 0.53 s, which is just past the 0.5 s fade.
    engine.runFrames(16);
    EXPECT_FLOAT_EQ(image->color.a, 0.0f);
    EXPECT_FLOAT_EQ(sprite->color.a, 0.0f);
    EXPECT_TRUE(done);
    EXPECT_FALSE(engine::Tween::on(*object).isTweening());
}

// The final scales are compared exactly, so a tween has to land on its target and not merely near
// it.
TEST_F(TweenTest, ScaleEasesToItsEndAndAGameTimeTweenFollowsTheTimeScale) {
    auto& tween = engine::Tween::on(*object);
    int done = 0;
    tween.scale({3, 3, 1}, 0.5f, engine::Ease::Linear).then([&] { ++done; });
    engine.runFrames(15);  // 0.25 s: half way from 1 to 3
    EXPECT_NEAR(object->transform().localScale().x, 2.0f, 0.1f);
    EXPECT_TRUE(tween.isScaling());
    engine.runFrames(30);
    EXPECT_EQ(object->transform().localScale(), (Vec3{3, 3, 1}));
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(tween.isScaling());

    tween.useGameTime = true;
    tween.scale({1, 1, 1}, 0.5f);
    engine.time().setTimeScale(0.0f);  // a frozen game holds a game-time tween
    // A full second, twice the tween's length, passes without moving it.
    engine.runFrames(60);
    EXPECT_EQ(object->transform().localScale(), (Vec3{3, 3, 1}));
    engine.time().setTimeScale(1.0f);
    engine.runFrames(40);
    EXPECT_EQ(object->transform().localScale(), (Vec3{1, 1, 1}));
    EXPECT_EQ(done, 1);  // the first tween's callback is not called again
}

// The second punch starts while the scale is still displaced by the first. It must swing about the
// resting 2, not about the scale it finds, or the object would stay at a wrong size.
TEST_F(TweenTest, PunchSwellsAndEndsExactlyAtTheRestingScaleEvenWhenRepeated) {
    object->transform().setLocalScale({2, 2, 1});
    auto& tween = engine::Tween::on(*object);
    engine.runFrame();  // started
    tween.punchScale({0.5f, 0.5f, 0}, 0.5f, 4);
    float largest = 0.0f;
    for (int i = 0; i < 10; ++i) {
        engine.runFrame();
        largest = std::max(largest, object->transform().localScale().x);
        if (i == 5) tween.punchScale({0.5f, 0.5f, 0}, 0.5f, 4);  // a hit during a punch
    }
    EXPECT_GT(largest, 2.2f);
    engine.runFrames(60);
    EXPECT_EQ(object->transform().localScale(), (Vec3{2, 2, 1}));

    tween.scale({3, 3, 1}, 0.25f);
    // No frame runs after the tween starts, so the end value can only come from this call.
    tween.kill(true);
    EXPECT_EQ(object->transform().localScale(), (Vec3{3, 3, 1}));
}

// Each list of values runs parallel to the key times, and each event to its event time.
TEST_F(TweenTest, KeyframesInterpolateFireEventsOnceAndRestartFromTheStart) {
    auto* anim = object->addComponent<engine::KeyframeAnimation>();
    anim->playOnEnable = false;
    anim->times = {0.0f, 0.5f, 1.0f};
    anim->scales = {{0, 0}, {2, 2}, {1, 1}};
    anim->positions = {{0, 0}, {10, 0}, {10, 10}};
    anim->eventTimes = {0.0f, 0.5f, 1.0f};
    anim->events.resize(3);
    std::vector<int> fired;
    for (int i = 0; i < 3; ++i)
        anim->events[i].addListener([&fired, i] { fired.push_back(i); });
    int finished = 0;
    anim->onFinished.addListener([&] { ++finished; });

    anim->restart();
    EXPECT_EQ(object->transform().localScale().x, 0.0f);  // the first key at once
    engine.runFrame();                                    // the component's first update
    EXPECT_EQ(fired, (std::vector<int>{0}));
    // With the frame above, 15 frames have passed: halfway between the first two keys, so scale 0
    // to 2 gives 1 and x 0 to 10 gives 5.
    engine.runFrames(14);  // 0.25 s
    EXPECT_NEAR(object->transform().localScale().x, 1.0f, 1e-4f);
    EXPECT_NEAR(object->transform().localPosition().x, 5.0f, 1e-3f);
    // 61 frames in all, one more than the last key at 1 s needs.
    engine.runFrames(46);
    EXPECT_EQ(fired, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(object->transform().localScale().x, 1.0f);
    engine.runFrames(30);
    EXPECT_EQ(fired.size(), 3u);

    anim->restart();  // from the start, events again
    EXPECT_EQ(object->transform().localScale().x, 0.0f);
    // 0.52 s: past the event at 0.5 s but short of the one at 1 s.
    engine.runFrames(31);
    EXPECT_EQ(fired, (std::vector<int>{0, 1, 2, 0, 1}));
}

// After 1.5 s the second pass is half done, so alpha is 0.5. The tolerance of 0.02 leaves room for
// one frame, which is worth 0.017.
TEST_F(TweenTest, LoopingAnimationWrapsAndShowingTheObjectRestartsIt) {
    auto* anim = object->addComponent<engine::KeyframeAnimation>();
    anim->times = {0.0f, 1.0f};
    anim->alphas = {0.0f, 1.0f};
    anim->loop = true;
    auto* image = object->addComponent<engine::Image>();
    anim->restart();
    engine.runFrames(90);  // 1.5 s into a 1 s loop
    EXPECT_NEAR(image->color.a, 0.5f, 0.02f);
    EXPECT_TRUE(anim->isPlaying());

    object->setActive(false);
    object->setActive(true);  // playOnEnable: from the start
    // No frame has run since the object was shown, so the first key is applied as it becomes
    // active.
    EXPECT_FLOAT_EQ(image->color.a, 0.0f);
}

}  // namespace
