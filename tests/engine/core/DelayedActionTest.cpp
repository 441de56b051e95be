// Delayed actions: each kind of wait, time scale 0, and the end of an action with its owner.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Engine;
using engine::Task;

// Kept by the fixture and not by the actor, so the steps and the count can still be read after the
// actor is destroyed.
struct Probe {
    std::vector<std::string> steps;
    int framesAlive = 0;  // coroutine frames constructed minus destroyed
};

// Counts how many coroutine frames that hold it are alive.
struct FrameGuard {
    Probe& probe;
    // Held as a local of a coroutine, it is built when the body starts to run and destroyed when
    // the body returns, throws or is discarded while suspended. A count back at 0 therefore proves
    // that no guarded frame was left behind.
    explicit FrameGuard(Probe& p) : probe(p) { ++probe.framesAlive; }
    ~FrameGuard() { --probe.framesAlive; }
};

// Its methods are coroutines that write a step after each wait, mostly with the frame number, so a
// test can tell in which frame the scheduler resumed them.
struct Actor : engine::Behaviour {
    Probe* probe = nullptr;
    Engine* engine = nullptr;

    // "begin" is written before the wait, which separates an action that never started from one
    // that started and never resumed.
    Task realWait(double seconds) {
        FrameGuard guard(*probe);
        probe->steps.push_back("begin");
        co_await engine::waitRealSeconds(seconds);
        probe->steps.push_back("after real " + std::to_string(engine->time().frameCount()));
    }
    Task gameWait(double seconds) {
        FrameGuard guard(*probe);
        co_await engine::waitGameSeconds(seconds);
        probe->steps.push_back("after game " + std::to_string(engine->time().frameCount()));
    }
    Task frameWaits() {
        co_await engine::waitNextFrame();
        probe->steps.push_back("next " + std::to_string(engine->time().frameCount()));
        co_await engine::waitEndOfFrame();
        probe->steps.push_back("end of " + std::to_string(engine->time().frameCount()));
    }
    // Only the pointer is kept in the coroutine, so the flag must live until the wait is over.
    Task conditionWait(const bool* flag) {
        co_await engine::waitUntil([flag] { return *flag; });
        probe->steps.push_back("condition " + std::to_string(engine->time().frameCount()));
    }
    Task inner() {
        FrameGuard guard(*probe);
        co_await engine::waitNextFrame();
        probe->steps.push_back("inner");
    }
    // While `inner` waits, both coroutines are suspended and count as two frames.
    Task outer() {
        FrameGuard guard(*probe);
        co_await inner();
        probe->steps.push_back("outer");
    }
    // Throws after a wait, so the exception comes up while the scheduler resumes the action and
    // not inside `startAction`.
    Task failing() {
        co_await engine::waitNextFrame();
        throw std::runtime_error("boom");
    }
};

class DelayedActionTest : public ::testing::Test {
protected:
    Engine engine;
    Probe probe;
    // Owned by the engine's world; not to be used once its object has been destroyed.
    Actor* actor = nullptr;

    // The pointers must be set before an action starts, because the coroutines use them from their
    // first step on.
    void SetUp() override {
        actor = engine.world().createObject("Actor")->addComponent<Actor>();
        actor->probe = &probe;
        actor->engine = &engine;
    }
};

TEST_F(DelayedActionTest, RealTimeWaitEndsAtTheFirstCheckPastItsTimeAndIgnoresTheTimeScale) {
    engine.time().setTimeScale(0.0f);
    actor->startAction(actor->realWait(0.25));
    // The checks come at 0.1, 0.2 and 0.3 seconds; 0.3 is the first past 0.25, hence frame 3.
    for (int i = 0; i < 5; ++i)
        engine.runFrame(0.1);  // frames 1..5 at real 0.1 .. 0.5
    ASSERT_EQ(probe.steps, (std::vector<std::string>{"begin", "after real 3"}));
    EXPECT_EQ(probe.framesAlive, 0);
}

TEST_F(DelayedActionTest, ZeroOrNegativeRealWaitDoesNotSuspend) {
    // No frame is run here: both steps are written during `startAction`, at frame 0.
    actor->startAction(actor->realWait(0.0));
    EXPECT_EQ(probe.steps, (std::vector<std::string>{"begin", "after real 0"}));
    actor->startAction(actor->realWait(-1.0));
    EXPECT_EQ(probe.steps.size(), 4u);
}

TEST_F(DelayedActionTest, GameTimeWaitStretchesWithTheTimeScaleAndStandsStillAtZero) {
    actor->startAction(actor->gameWait(0.5));
    engine.time().setTimeScale(0.0f);
    for (int i = 0; i < 10; ++i)
        engine.runFrame(0.1);
    EXPECT_TRUE(probe.steps.empty());
    engine.time().setTimeScale(0.5f);
    // At half speed a 0.1 second frame adds 0.05 game seconds, so nine give 0.45 and the tenth
    // reaches 0.5. With the ten frozen frames before them, that is frame 20.
    for (int i = 0; i < 9; ++i)
        engine.runFrame(0.1);  // 0.45 game seconds
    EXPECT_TRUE(probe.steps.empty());
    engine.runFrame(0.1);
    EXPECT_EQ(probe.steps, (std::vector<std::string>{"after game 20"}));
}

// Both waits of `frameWaits` end within frame 1. The flag is raised between frames 2 and 3, so the
// condition is first seen to hold in frame 3.
TEST_F(DelayedActionTest, NextFrameEndOfFrameAndConditionWaits) {
    bool flag = false;
    actor->startAction(actor->frameWaits());
    actor->startAction(actor->conditionWait(&flag));
    engine.runFrame();  // frame 1
    engine.runFrame();  // frame 2
    flag = true;
    engine.runFrame();  // frame 3
    EXPECT_EQ(probe.steps, (std::vector<std::string>{"next 1", "end of 1", "condition 3"}));
}

TEST_F(DelayedActionTest, ActionEndsWhenItsObjectIsDeactivatedOrDestroyedWithoutLeakingItsFrame) {
    actor->startAction(actor->realWait(1.0));
    actor->startAction(actor->outer());
    // One frame for `realWait`, and two for `outer` with the `inner` it waits on.
    EXPECT_EQ(probe.framesAlive, 3);
    actor->object().setActive(false);
    // Checked without running a frame: deactivating the object discards its actions at once,
    // nested ones included.
    EXPECT_EQ(probe.framesAlive, 0);
    EXPECT_EQ(engine.scheduler().activeCount(), 0u);
    engine.runFrames(120);
    EXPECT_EQ(probe.steps, (std::vector<std::string>{"begin"}));

    actor->object().setActive(true);
    actor->startAction(actor->realWait(1.0));
    engine.world().destroy(&actor->object());
    // The counts are read one frame after `destroy`, so this does not require the actions to end
    // inside that call.
    engine.runFrame();
    EXPECT_EQ(probe.framesAlive, 0);
    EXPECT_EQ(engine.scheduler().activeCount(), 0u);
}

// Even "begin" is missing: calling a coroutine only creates the task, and its body would first run
// when the action is started.
TEST_F(DelayedActionTest, StartingOnAHiddenObjectDoesNothing) {
    actor->object().setActive(false);
    engine::ActionId id = actor->startAction(actor->realWait(0.0));
    EXPECT_FALSE(actor->isActionRunning(id));
    EXPECT_TRUE(probe.steps.empty());
    EXPECT_EQ(probe.framesAlive, 0);
}

TEST_F(DelayedActionTest, NestedTaskRunsInsideTheOuterAction) {
    engine::ActionId id = actor->startAction(actor->outer());
    EXPECT_TRUE(actor->isActionRunning(id));
    // One frame is enough for both steps: when `inner` ends, `outer` goes on in the same frame and
    // the action is over.
    engine.runFrame();
    EXPECT_EQ(probe.steps, (std::vector<std::string>{"inner", "outer"}));
    EXPECT_FALSE(actor->isActionRunning(id));
    EXPECT_EQ(probe.framesAlive, 0);
}

TEST_F(DelayedActionTest, StoppedActionNeverResumes) {
    engine::ActionId id = actor->startAction(actor->realWait(0.1));
    actor->stopAction(id);
    // Runs well past the 0.1 second wait, so a stopped action that was still scheduled would show
    // up as a second step.
    engine.runFrames(30);
    EXPECT_EQ(probe.steps, (std::vector<std::string>{"begin"}));
    EXPECT_EQ(probe.framesAlive, 0);
}

TEST_F(DelayedActionTest, AFailingActionIsLoggedAndEndsAlone) {
    engine::LogCapture capture;
    actor->startAction(actor->failing());
    // Started after the failing action and still waiting when it throws; its last step shows that
    // the exception did not stop the others.
    actor->startAction(actor->realWait(0.05));
    engine.runFrames(10);
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "A delayed action failed: boom"));
    EXPECT_EQ(probe.steps.back(), "after real 3");
    EXPECT_EQ(engine.scheduler().activeCount(), 0u);
}

}  // namespace
