// The order of hooks, activation, destruction and finding, on scenes built in code.
#include "engine/core/Engine.h"
#include "engine/core/Instance.h"
#include "engine/core/World.h"
#include "support/HookRecorder.h"

#include <gtest/gtest.h>

using engine::Engine;
using engine::SceneObject;
using testing_support::HookRecorder;
using testing_support::Journal;

namespace {

// Every test gets a fresh engine, world and journal. A recorder writes its label and the hook's
// name into the shared journal, so one list shows the order across several objects, and the tests
// compare that whole list, not just single entries.
class HookOrderTest : public ::testing::Test {
protected:
    Journal journal;  // outlives the engine, whose shutdown still records hooks
    Engine engine;
    // Bound to the engine's own world, so it has to stay declared after the engine.
    engine::World& world = engine.world();

    HookRecorder* record(SceneObject* object, const std::string& label) {
        return object->addComponent<HookRecorder>(&journal, label);
    }
    // Returns the entries so far and empties the journal, so each comparison covers just the hooks
    // since the previous call. Some tests call it and drop the result to skip the setup hooks.
    std::vector<std::string> take() {
        auto e = journal.entries;
        journal.clear();
        return e;
    }
};

using Entries = std::vector<std::string>;

TEST_F(HookOrderTest, CreationEnableStartUpdateLateInFrameOrder) {
    SceneObject* a = world.createObject("A");
    record(a, "a");
    EXPECT_EQ(take(), (Entries{"a:create", "a:enable"}));  // before addComponent returns
    engine.runFrame();
    EXPECT_EQ(take(), (Entries{"a:start", "a:update", "a:late"}));
    // The second frame has no start: it runs once, before the component's first update.
    engine.runFrame();
    EXPECT_EQ(take(), (Entries{"a:update", "a:late"}));
}

TEST_F(HookOrderTest, ComponentCreatedDuringUpdateStartsNextFrame) {
    SceneObject* a = world.createObject("A");
    HookRecorder* maker = record(a, "a");
    engine.runFrame();
    take();
    // Create and enable run at once, in the middle of a's update, but b gets neither update nor
    // late in that frame. In the next frame b:start comes ahead of a:update, so pending starts run
    // before the updates.
    maker->onUpdateDo = [&] {
        maker->onUpdateDo = nullptr;
        record(world.createObject("B"), "b");
    };
    engine.runFrame();
    EXPECT_EQ(take(), (Entries{"a:update", "b:create", "b:enable", "a:late"}));
    engine.runFrame();
    EXPECT_EQ(take(), (Entries{"b:start", "a:update", "b:update", "a:late", "b:late"}));
}

TEST_F(HookOrderTest, HiddenParentHidesChildrenAndFiresHooksOnEveryChange) {
    SceneObject* parent = world.createObject("Parent");
    SceneObject* child = world.createObject("Child", parent);
    record(parent, "p");
    record(child, "c");
    engine.runFrame();
    take();

    // Only the parent's own flag changes. The child keeps activeSelf() true and is hidden through
    // its parent, yet its component still gets the disable hook, after the parent's.
    parent->setActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(take(), (Entries{"p:disable", "c:disable"}));
    engine.runFrame();
    EXPECT_TRUE(take().empty());  // hidden objects get no updates

    // The child is already hidden through its parent, so clearing its own flag fires nothing.
    // Showing the parent then enables p alone, and c:enable waits until the child's own flag is
    // set again.
    child->setActive(false);
    parent->setActive(true);
    EXPECT_EQ(take(), (Entries{"p:enable"}));
    child->setActive(true);
    EXPECT_EQ(take(), (Entries{"c:enable"}));
}

TEST_F(HookOrderTest, ComponentCreatedHiddenStartsOnlyOnceShown) {
    SceneObject* a = world.createObject("A");
    a->setActive(false);
    record(a, "a");
    // Create does not wait for the object to be shown; enable waits for setActive(true), and start
    // for the frame after that.
    EXPECT_EQ(take(), (Entries{"a:create"}));
    engine.runFrame();
    EXPECT_TRUE(take().empty());
    a->setActive(true);
    engine.runFrame();
    EXPECT_EQ(take(), (Entries{"a:enable", "a:start", "a:update", "a:late"}));
}

TEST_F(HookOrderTest, SwitchingAComponentOffAndOn) {
    SceneObject* a = world.createObject("A");
    HookRecorder* r = record(a, "a");
    engine.runFrame();
    take();
    // The frame between the two switches adds no update or late entry, because the component is
    // off although its object is still active.
    r->setEnabled(false);
    engine.runFrame();
    r->setEnabled(true);
    EXPECT_EQ(take(), (Entries{"a:disable", "a:enable"}));
}

TEST_F(HookOrderTest, DestructionIsDeferredToTheEndOfTheFrame) {
    SceneObject* a = world.createObject("A");
    SceneObject* child = world.createObject("Child", a);
    record(a, "a");
    HookRecorder* c = record(child, "c");
    engine::Handle<SceneObject> handle(a);
    engine::Handle<HookRecorder> childHandle(c);
    engine.runFrame();
    take();

    // The child asks for its own parent's destruction while updates are running. Both objects
    // still get their late hook, then the whole subtree is disabled before the first destroy hook
    // runs. Afterwards the raw pointers are dead, so the checks go through the handles.
    c->onUpdateDo = [&] { world.destroy(a); };
    engine.runFrame();
    EXPECT_EQ(take(), (Entries{"a:update", "c:update", "a:late", "c:late", "a:disable", "c:disable",
                               "a:destroy", "c:destroy"}));
    EXPECT_FALSE(handle);
    EXPECT_FALSE(childHandle);
    EXPECT_EQ(world.objectCount(), 0u);
}

TEST_F(HookOrderTest, DelayedDestructionCountsGameTime) {
    SceneObject* a = world.createObject("A");
    engine::Handle<SceneObject> handle(a);
    // The delay is 0.5 s of scaled time. Sixty frames of 0.1 s at scale 0 add nothing; at scale 1
    // the first 0.3 s is still short of 0.5, and the second makes 0.6, so the object goes in that
    // frame.
    world.destroy(a, 0.5f);
    engine.time().setTimeScale(0.0f);
    for (int i = 0; i < 60; ++i)
        engine.runFrame(0.1);
    EXPECT_TRUE(handle) << "a frozen game does not count down";
    engine.time().setTimeScale(1.0f);
    engine.runFrame(0.3);
    EXPECT_TRUE(handle);
    engine.runFrame(0.3);
    EXPECT_FALSE(handle);
}

TEST_F(HookOrderTest, FindingSeesActiveObjectsUnlessAsked) {
    ASSERT_TRUE(engine.project().hasTag("Untagged"));
    // A tag must be known to the project before an object can carry it; setTag returns false for
    // an unknown name.
    engine.project().addTag("Enemy");
    SceneObject* root = world.createObject("Root");
    SceneObject* hidden = world.createObject("Hidden", root);
    SceneObject* deep = world.createObject("Deep", hidden);
    ASSERT_TRUE(deep->setTag("Enemy"));
    EXPECT_FALSE(deep->setTag("NoSuchTag"));
    HookRecorder* r = record(deep, "d");
    // Hiding the middle object makes deep inactive although its own flag stays true, so the
    // searches below depend on the state of the whole parent chain.
    hidden->setActive(false);

    // A path with slashes is followed step by step, through hidden objects too.
    EXPECT_EQ(root->findChild("Hidden/Deep"), deep);
    EXPECT_EQ(root->findChild("Deep"), nullptr) << "findChild looks at direct children only";
    EXPECT_EQ(world.findWithTag("Enemy"), nullptr);
    EXPECT_EQ(world.findObjectOfType<HookRecorder>(), nullptr);
    EXPECT_EQ(world.findObjectOfType<HookRecorder>(true), r);
    EXPECT_EQ(root->getComponentInChildren<HookRecorder>(), nullptr);
    EXPECT_EQ(root->getComponentInChildren<HookRecorder>(true), r);
    EXPECT_EQ(deep->getComponentInParent<HookRecorder>(true), r)
        << "the search starts with the object itself";
    hidden->setActive(true);
    EXPECT_EQ(world.findWithTag("Enemy"), deep);
}

TEST_F(HookOrderTest, ReparentingKeepsOrResetsTheWorldPose) {
    SceneObject* parent = world.createObject("Parent");
    parent->transform().setPosition(engine::Vec2{10, 0});
    parent->transform().setRotation(90);
    parent->transform().setLocalScale({2, 2, 1});
    SceneObject* a = world.createObject("A");
    a->transform().setPosition(engine::Vec2{10, 2});

    // The offset from the parent is (0, 2). Turned back by 90 degrees it is (2, 0), and divided by
    // the scale of 2 it gives the local position (1, 0).
    a->setParent(parent, true);
    EXPECT_NEAR(a->transform().position().x, 10, 1e-4);
    EXPECT_NEAR(a->transform().position().y, 2, 1e-4);
    EXPECT_NEAR(a->transform().localPosition().x, 1, 1e-4);  // 2 up = 1 local unit along the turned x axis
    EXPECT_NEAR(a->transform().localPosition().y, 0, 1e-4);

    SceneObject* b = world.createObject("B");
    b->transform().setLocalPosition({1, 0, 0});
    // The opposite case: the local position (1, 0) is kept and the world position moves. Scaled by
    // 2 and turned by 90 degrees it becomes (0, 2), which added to (10, 0) gives (10, 2).
    b->setParent(parent, false);
    EXPECT_NEAR(b->transform().position().x, 10, 1e-4);
    EXPECT_NEAR(b->transform().position().y, 2, 1e-4);

    b->setParent(b);  // refused, not a cycle
    EXPECT_EQ(b->parent(), parent);
}

// Each instance claims both slots when it is created: the first slot keeps its earliest claimant,
// the last slot takes the newest. The slots are static, so all instances share them.
struct Controller : engine::Behaviour {
    static engine::InstanceSlot<Controller> first;
    static engine::InstanceSlot<Controller> last;
    void onCreate() override {
        first.claimFirst(this);
        last.claimLast(this);
    }
};
engine::InstanceSlot<Controller> Controller::first;
engine::InstanceSlot<Controller> Controller::last;

TEST_F(HookOrderTest, InstanceSlotsFirstWinsLastWinsAndEmptyAfterDestruction) {
    auto* one = world.createObject("One")->addComponent<Controller>();
    auto* two = world.createObject("Two")->addComponent<Controller>();
    EXPECT_EQ(Controller::first.get(), one);
    EXPECT_EQ(Controller::last.get(), two);
    world.destroy(&one->object());
    engine.runFrame();
    // The slot empties with its holder and does not pass to the other controller, although that
    // one also called claimFirst.
    EXPECT_FALSE(Controller::first);
    EXPECT_EQ(Controller::last.get(), two);
}

TEST_F(HookOrderTest, AppPauseReachesActiveComponents) {
    SceneObject* a = world.createObject("A");
    SceneObject* b = world.createObject("B");
    record(a, "a");
    record(b, "b");
    b->setActive(false);
    take();
    // Pause and resume reach the components directly, without a frame being run; the hidden b
    // hears neither.
    engine.setApplicationPaused(true);
    engine.setApplicationPaused(false);
    EXPECT_EQ(take(), (Entries{"a:pause", "a:resume"}));
}

TEST_F(HookOrderTest, InstanceIdsAreUniqueAndHandlesDoNotResurrect) {
    SceneObject* a = world.createObject("A");
    int idA = a->instanceId();
    engine::Handle<SceneObject> handle(a);
    world.destroy(a);
    // Destruction waits for the end of a frame, so this frame must run before B is created, or A
    // would still exist and nothing could be reused.
    engine.runFrame();
    SceneObject* b = world.createObject("B");  // may reuse the slot
    EXPECT_NE(b->instanceId(), idA);
    EXPECT_FALSE(handle);
}

}  // namespace
