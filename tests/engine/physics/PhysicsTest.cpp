// The physics module on small scenes built in code: forces, transform sync, contacts and triggers,
// filtering, joints and their breaking, activation, scene fields and determinism.
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/data/SceneLoader.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/physics/RigidBody.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Writes "label:event:other" for every contact and trigger hook, with the last contact's data.
class ContactRecorder : public Behaviour {
public:
    // Null until the fixture's record() sets it, and note() then writes nothing. The recorders of
    // a test share one journal, so entries of different objects stand in the order in which their
    // hooks ran.
    std::vector<std::string>* journal = nullptr;
    std::string label;
    // A copy of the latest begin or stay contact. An end does not overwrite it, so after a pair
    // parts it still holds the points and normal of the last step in which they touched.
    Contact last;
    // Runs after the event is noted and last is stored, so a test may destroy or change objects
    // here without losing the record of the contact.
    std::function<void(const Contact&)> onBegin;

    void onContactBegin(const Contact& c) override {
        note("begin", c.otherObject);
        last = c;
        if (onBegin) onBegin(c);
    }
    void onContactStay(const Contact& c) override {
        note("stay", c.otherObject);
        last = c;
    }
    void onContactEnd(const Contact& c) override { note("end", c.otherObject); }
    void onTriggerBegin(const TriggerContact& t) override { note("tbegin", t.otherObject); }
    void onTriggerStay(const TriggerContact& t) override { note("tstay", t.otherObject); }
    void onTriggerEnd(const TriggerContact& t) override { note("tend", t.otherObject); }

private:
    // Builds entries such as "g:begin:Crate", meaning that the recorder labelled g began touching
    // the object Crate. The name is copied into the entry at once, so it can be compared after the
    // object is gone. A null object is written as "?".
    void note(const char* what, SceneObject* other) {
        if (journal) journal->push_back(label + ":" + what + ":" + (other ? other->name() : "?"));
    }
};

// With a fixed frame time the tests can count in frames: 50 frames are 1 s of simulated time,
// however fast the machine runs them.
Engine::Options oneStepPerFrame() {
    Engine::Options o;
    o.fixedFrameSeconds = 0.02;  // the default physics step: one step per frame
    return o;
}

// The order of the members matters. The journal comes first and so is destroyed last, which leaves
// recorders a place to write while the engine goes down. The world and physics references point
// into the engine and must follow it. The physics module is installed before a test creates its
// first object.
class PhysicsTest : public ::testing::Test {
protected:
    std::vector<std::string> journal;
    Engine engine{oneStepPerFrame()};
    World& world = engine.world();
    PhysicsWorld& physics = PhysicsWorld::install(engine);

    // Names the two layers that the filtering tests use, so they can be addressed by name in
    // setLayer and ignoreLayerCollision and by the numbers 8 and 9 elsewhere.
    void SetUp() override {
        engine.project().setLayerName(8, "Fighter");
        engine.project().setLayerName(9, "Weapon");
    }

    // A static box gets a collider and no RigidBody, and its mass argument is then ignored. Tests
    // that need a body on a static object, for instance to connect a joint to it, add one
    // themselves.
    SceneObject* box(const std::string& name, Vec2 at, Vec2 size, RigidBodyType type, float mass = 1.0f) {
        SceneObject* o = world.createObject(name);
        o->transform().setPosition(at);
        if (type != RigidBodyType::Static) {
            auto* rb = o->addComponent<RigidBody>();
            rb->setBodyType(type);
            rb->setMass(mass);
        }
        o->addComponent<BoxCollider>()->setSize(size);
        return o;
    }
    ContactRecorder* record(SceneObject* o, const std::string& label) {
        auto* r = o->addComponent<ContactRecorder>();
        r->journal = &journal;
        r->label = label;
        return r;
    }
    // Hands over the entries since the last call and empties the journal, so a later check sees
    // only what happened in between.
    std::vector<std::string> take() {
        auto e = journal;
        journal.clear();
        return e;
    }
    // Counts exact matches only: the label, the event and the other object's name must all agree.
    int count(const std::vector<std::string>& events, const std::string& entry) {
        int n = 0;
        for (const auto& e : events)
            n += e == entry;
        return n;
    }
};

using Events = std::vector<std::string>;

TEST_F(PhysicsTest, ForceChangesVelocityByForceTimesStepOverMassForOneStepOnly) {
    physics.setGravity({0, 0});
    struct Case {
        float mass;
        Vec2 force;
    };
    for (Case c : {Case{1.0f, {10, 0}}, Case{2.0f, {10, -4}}, Case{0.25f, {-3, 7}}}) {
        SceneObject* o = box("Body", {0, 0}, {1, 1}, RigidBodyType::Dynamic, c.mass);
        auto* rb = o->getComponent<RigidBody>();
        EXPECT_FLOAT_EQ(rb->mass(), c.mass);
        rb->addForce(c.force);
        engine.runFrame();
        // The velocity gained is force times step over mass. For 2 kg and a force of {10, -4} that
        // is {10, -4} × 0.01, so {0.1, -0.04} m/s.
        Vec2 expected = c.force * (0.02f / c.mass);
        EXPECT_NEAR(rb->velocity().x, expected.x, 1e-5f);
        EXPECT_NEAR(rb->velocity().y, expected.y, 1e-5f);
        engine.runFrame();  // no force this step: the velocity stays
        EXPECT_NEAR(rb->velocity().x, expected.x, 1e-5f);
        EXPECT_NEAR(rb->velocity().y, expected.y, 1e-5f);
        // The next case puts its body in the same place, so the old one is destroyed and a frame
        // is run first; an overlap would push the new body and spoil its velocity.
        world.destroy(o);
        engine.runFrame();
    }
}

TEST_F(PhysicsTest, ForceAtAPointTurnsTheBodyAndInertiaCanBeSet) {
    physics.setGravity({0, 0});
    auto* rb = box("Body", {0, 0}, {1, 1}, RigidBodyType::Dynamic, 1.0f)->getComponent<RigidBody>();
    // A box has inertia m·(w² + h²)/12, here 1·(1 + 1)/12 = 1/6.
    EXPECT_NEAR(rb->inertia(), 1.0f / 6.0f, 1e-5f);  // a unit square of 1 kg
    rb->setInertia(0.31f);
    // Damping would take a little of the spin away within the step and blur the comparison with
    // the plain formula.
    rb->setAngularDamping(0.0f);
    EXPECT_NEAR(rb->inertia(), 0.31f, 1e-6f);
    rb->addForceAtPosition({0, 10}, {0.5f, 0});  // torque 5 N·m
    engine.runFrame();
    // The force acts 0.5 m from the centre, so the torque is 0.5 × 10 = 5. Over an inertia of 0.31
    // for 0.02 s that gives about 0.323 rad/s. The engine reports degrees, hence about 18.5. The
    // same force also moves the centre as if it had acted there, which the next check shows.
    EXPECT_NEAR(rb->angularVelocity(), 5.0f * 0.02f / 0.31f * kRadToDeg, 1e-2f);
    EXPECT_NEAR(rb->velocity().y, 10.0f * 0.02f, 1e-5f);
}

TEST_F(PhysicsTest, GravityScaleFrictionBouncinessAndContinuousDetectionShapeTheMotion) {
    // Gravity scale: a body at half scale falls at half the speed.
    SceneObject* floater = box("Floater", {-50, 50}, {1, 1}, RigidBodyType::Dynamic);
    floater->getComponent<RigidBody>()->setGravityScale(0.5f);
    // Friction: two boxes slide along the ground; the rough one stops, the slick one keeps going.
    box("Ground", {0, 0}, {200, 1}, RigidBodyType::Static)->getComponent<BoxCollider>()->setFriction(1.0f);
    SceneObject* rough = box("Rough", {-20, 0.75f}, {2, 0.5f}, RigidBodyType::Dynamic);
    SceneObject* slick = box("Slick", {20, 0.75f}, {2, 0.5f}, RigidBodyType::Dynamic);
    rough->getComponent<BoxCollider>()->setFriction(1.0f);
    slick->getComponent<BoxCollider>()->setFriction(0.0f);
    rough->getComponent<RigidBody>()->setVelocity({3, 0});
    slick->getComponent<RigidBody>()->setVelocity({3, 0});
    // Bounciness: a lively ball dropped on the ground comes back up, a dead one stays.
    auto ball = [&](const std::string& name, float x, float bounciness) {
        SceneObject* o = world.createObject(name);
        o->transform().setPosition(Vec2{x, 4});
        o->addComponent<RigidBody>();
        auto* c = o->addComponent<CircleCollider>();
        c->setBounciness(bounciness);
        return o->getComponent<RigidBody>();
    };
    RigidBody* lively = ball("Lively", -60, 1.0f);
    RigidBody* dead = ball("Dead", -70, 0.0f);
    // Continuous detection against a moving body: a fast shot through a thin free-floating plate.
    auto shot = [&](const std::string& tag, float y, bool continuous) {
        // The plate spans x from 100.95 to 101.05, while the shot goes from 100 to 102 in one
        // step, so the two do not overlap at either end of it. The plate has to be dynamic: Box2D
        // sweeps a moving body against static ones even without the continuous setting. Its 50 kg
        // against 0.1 kg keep it nearly still when hit.
        SceneObject* plate = box("Plate" + tag, {101, y}, {0.1f, 4}, RigidBodyType::Dynamic, 50.0f);
        plate->getComponent<RigidBody>()->setGravityScale(0.0f);
        SceneObject* s = box("Shot" + tag, {100, y}, {0.1f, 0.1f}, RigidBodyType::Dynamic, 0.1f);
        auto* rb = s->getComponent<RigidBody>();
        rb->setGravityScale(0.0f);
        rb->setContinuous(continuous);
        rb->setVelocity({100, 0});  // 2 m a step, the most a step moves
        return s;
    };
    SceneObject* tunnelling = shot("Plain", 20, false);
    SceneObject* stopped = shot("Continuous", 30, true);

    // Both positions must be read after exactly one step, the one in which the shot would cross
    // the plate.
    engine.runFrames(1);
    EXPECT_GT(tunnelling->transform().position().x, 101.0f);  // passed the plate in one step
    EXPECT_LT(stopped->transform().position().x, 101.0f);
    engine.runFrames(24);  // 0.5 s in all
    EXPECT_NEAR(floater->getComponent<RigidBody>()->velocity().y, -0.5f * 9.81f * 0.5f, 0.05f);
    // At full friction the rough box slows by about 9.81 m/s², so its 3 m/s are used up after some
    // 0.3 s, well inside the half second run so far.
    EXPECT_NEAR(rough->getComponent<RigidBody>()->velocity().x, 0.0f, 1e-3f);
    EXPECT_NEAR(slick->getComponent<RigidBody>()->velocity().x, 3.0f, 1e-3f);
    float highestLively = 0.0f, highestDead = 0.0f;
    // After 0.5 s the balls have fallen only about 1.2 m of their 4, so the landing and the bounce
    // come in this second. Heights count only while a ball moves upwards, which leaves out the
    // height it was dropped from. The limit of 0.5 m/s for the dead ball ignores small corrections
    // at the contact, and its maximum then stays exactly 0.
    for (int i = 0; i < 50; ++i) {
        engine.runFrame();
        if (lively->velocity().y > 0) highestLively = std::max(highestLively, lively->position().y);
        if (dead->velocity().y > 0.5f) highestDead = std::max(highestDead, dead->position().y);
    }
    EXPECT_GT(highestLively, 2.0f);
    EXPECT_EQ(highestDead, 0.0f);
}

// A contact tells who moved into whom: the velocities the two bodies met with, before they
// pushed each other apart.
TEST_F(PhysicsTest, ContactBeginCarriesTheVelocitiesTheBodiesMetWith) {
    physics.setGravity({0, 0});
    SceneObject* still = box("Still", {0, 0}, {1, 1}, RigidBodyType::Dynamic);
    // The facing sides are 0.5 m apart and the mover covers 0.16 m a step, so they meet after
    // about four frames, well under the loop's limit of ten.
    SceneObject* mover = box("Mover", {-1.5f, 0}, {1, 1}, RigidBodyType::Dynamic);
    mover->getComponent<RigidBody>()->setVelocity({8, 0});
    auto* s = record(still, "s");
    auto* m = record(mover, "m");
    Contact atStill, atMover;
    s->onBegin = [&](const Contact& c) { atStill = c; };
    m->onBegin = [&](const Contact& c) { atMover = c; };
    // A point count of 0 serves as the mark for no contact yet. Stopping at the first contact
    // matters for the last check below, which reads the mover's velocity right after the step that
    // slowed it.
    for (int i = 0; i < 10 && atStill.pointCount == 0; ++i)
        engine.runFrame();
    ASSERT_GT(atStill.pointCount, 0);
    EXPECT_NEAR(atStill.otherVelocity.x, 8.0f, 0.01f);  // the mover came in at full speed
    EXPECT_NEAR(atStill.velocity.x, 0.0f, 0.01f);
    // The same pair seen from the other side: velocity is that of the recorder's own body and
    // otherVelocity that of its partner, so the two values change places.
    EXPECT_NEAR(atMover.velocity.x, 8.0f, 0.01f);
    EXPECT_NEAR(atMover.otherVelocity.x, 0.0f, 0.01f);
    EXPECT_LT(mover->getComponent<RigidBody>()->velocity().x, 8.0f);  // while after the step it slowed
}

TEST_F(PhysicsTest, PoseIsWrittenBackAndAMovedParentTeleportsItsBodiesKeepingVelocity) {
    physics.setGravity({0, 0});
    SceneObject* root = world.createObject("Root");
    SceneObject* part = box("Part", {1, 0}, {1, 1}, RigidBodyType::Dynamic);
    part->setParent(root);
    auto* rb = part->getComponent<RigidBody>();
    rb->setVelocity({5, 0});
    engine.runFrame();
    // One step at 5 m/s moves the part from 1 to 1 + 5 × 0.02 = 1.1, and the result is written to
    // the transform although the part has a parent.
    EXPECT_NEAR(part->transform().position().x, 1.1f, 1e-5f);

    // The body has to follow a jump of 10 m without turning it into speed, which would be 500 m/s
    // over one step. Its own motion goes on in the same frame, so x reaches 1.2.
    root->transform().setPosition(Vec2{0, 10});  // code moves the parent
    engine.runFrame();
    EXPECT_NEAR(part->transform().position().y, 10.0f, 1e-5f);
    EXPECT_NEAR(part->transform().position().x, 1.2f, 1e-5f);
    EXPECT_NEAR(rb->velocity().x, 5.0f, 1e-5f);

    rb->moveRotation(30.0f);
    engine.runFrame();
    EXPECT_NEAR(part->transform().rotation(), 30.0f, 1e-3f);
    EXPECT_NEAR(rb->angularVelocity(), 0.0f, 1e-4f);  // the turn does not keep spinning
}

TEST_F(PhysicsTest, ContactBeginStayEndArriveOnceOnBothSidesWithPointsAndNormal) {
    SceneObject* ground = box("Ground", {0, 0}, {10, 1}, RigidBodyType::Static);
    // The crate's underside is at 0.7 and the ground's top at 0.5. The fall of 0.2 m takes about
    // 10 of the 40 frames, which leaves plenty of frames for stay events.
    SceneObject* crate = box("Crate", {0, 1.2f}, {1, 1}, RigidBodyType::Dynamic);
    auto* g = record(ground, "g");
    auto* c = record(crate, "c");
    Events all;
    for (int i = 0; i < 40; ++i) {
        engine.runFrame();
        for (auto& e : take())
            all.push_back(e);
    }
    EXPECT_EQ(count(all, "g:begin:Crate"), 1);
    EXPECT_EQ(count(all, "c:begin:Ground"), 1);
    EXPECT_GT(count(all, "c:stay:Ground"), 10);
    // A step that tells one side of the pair must tell the other side too, so the counts agree
    // exactly even though the number itself is not fixed.
    EXPECT_EQ(count(all, "c:stay:Ground"), count(all, "g:stay:Crate"));
    EXPECT_EQ(c->last.pointCount, 2);
    // A box lying flat touches with two points, at the height of the ground's top: half of its
    // thickness of 1.
    EXPECT_NEAR(c->last.points[0].y, 0.5f, 0.02f);
    EXPECT_NEAR(c->last.normal.y, -1.0f, 1e-4f);  // from the crate towards the ground
    EXPECT_NEAR(g->last.normal.y, 1.0f, 1e-4f);
    // The ground has only a collider, so the crate gets no body for it. The ground's recorder does
    // get the crate's.
    EXPECT_EQ(c->last.otherBody, nullptr);
    EXPECT_EQ(g->last.otherBody, crate->getComponent<RigidBody>());
    EXPECT_EQ(physics.touchingPairCount(), 1);

    crate->transform().setPosition(Vec2{0, 5});  // lifted away
    engine.runFrame();
    Events ended = take();
    EXPECT_EQ(count(ended, "c:end:Ground"), 1);
    EXPECT_EQ(count(ended, "g:end:Crate"), 1);
    // A second frame apart shows that the end is told once and not repeated while the two stay
    // apart.
    engine.runFrame();
    EXPECT_EQ(count(take(), "c:end:Ground"), 0);
}

TEST_F(PhysicsTest, AShapeOfSeveralPiecesMakesOnePairWithOneEventPerStep) {
    box("Ground", {0, 0}, {10, 1}, RigidBodyType::Static);
    SceneObject* log = world.createObject("Log");
    // The capsule is 0.5 thick, so its underside starts at 0.55, just above the ground, and it
    // lands within a few frames.
    log->transform().setPosition(Vec2{0, 0.8f});
    log->addComponent<RigidBody>();
    auto* capsule = log->addComponent<CapsuleCollider>();  // a box and two end circles
    capsule->setSize({2, 0.5f});
    capsule->setDirection(CapsuleDirection::Horizontal);
    record(log, "l");
    engine.runFrames(30);
    Events all = take();
    EXPECT_EQ(count(all, "l:begin:Ground"), 1);
    // One begin plus the stays must account for the whole journal. A second begin or stay from
    // another piece of the shape, or an early end, would break the sum.
    EXPECT_EQ(count(all, "l:stay:Ground") + 1, static_cast<int>(all.size()));  // one event per step
    EXPECT_EQ(physics.touchingPairCount(), 1);
    log->getComponent<RigidBody>()->setAngularVelocity(0.0f);
    // The end circles sit 0.75 m from the middle, so at 20° one rises and the other sinks by about
    // 0.26 m. The pair lives on as long as one of its pieces touches.
    log->transform().setRotation(20.0f);  // tipped: one end leaves the ground, the pair goes on
    engine.runFrames(2);
    EXPECT_EQ(count(take(), "l:end:Ground"), 0);
    log->transform().setPosition(Vec2{0, 5});
    engine.runFrame();
    EXPECT_EQ(take(), (Events{"l:end:Ground"}));
}

TEST_F(PhysicsTest, LayerAndPairExemptionsStopAndRestartTouchingPairs) {
    enum class By { TwoLayers, OneLayerWithItself, TwoColliders };
    for (By by : {By::TwoLayers, By::OneLayerWithItself, By::TwoColliders}) {
        SCOPED_TRACE(static_cast<int>(by));
        const bool byLayer = by != By::TwoColliders;
        // In the case of one layer with itself both objects are on Fighter. In the case of two
        // colliders the layers differ but stay allowed, and only this one pair is exempted.
        const char* crateLayer = by == By::OneLayerWithItself ? "Fighter" : "Weapon";
        SceneObject* ground = box("Ground", {0, 0}, {10, 1}, RigidBodyType::Static);
        SceneObject* crate = box("Crate", {0, 1.0f}, {1, 1}, RigidBodyType::Dynamic);
        ASSERT_TRUE(ground->setLayer("Fighter"));
        ASSERT_TRUE(crate->setLayer(crateLayer));
        record(crate, "c");
        engine.runFrames(5);
        ASSERT_EQ(count(take(), "c:begin:Ground"), 1);
        auto* a = ground->getComponent<Collider>();
        auto* b = crate->getComponent<Collider>();

        auto exempt = [&](bool on) {
            if (byLayer)
                EXPECT_TRUE(physics.ignoreLayerCollision("Fighter", crateLayer, on));
            else
                physics.ignoreCollision(*a, *b, on);
        };
        exempt(true);
        // Each kind of exemption is asked back through its own query: layersCollide turns false,
        // while collisionIgnored turns true.
        EXPECT_EQ(byLayer ? !physics.layersCollide(8, crate->layer()) : physics.collisionIgnored(*a, *b),
                  true);
        engine.runFrame();
        // The boxes are still in place, so the exemption alone ends the pair, with a regular end
        // event in the next step.
        EXPECT_EQ(take(), (Events{"c:end:Ground"}));
        EXPECT_EQ(physics.touchingPairCount(), 0);
        // Eleven frames of free fall are roughly 0.24 m, so the crate is now deep in the ground.
        // Lifting the exemption must then begin a new contact although neither box crosses the
        // other's edge.
        engine.runFrames(10);  // falls into the ground
        EXPECT_LT(crate->transform().position().y, 0.95f);
        EXPECT_TRUE(take().empty());

        exempt(false);
        engine.runFrame();
        EXPECT_EQ(count(take(), "c:begin:Ground"), 1);
        // The next kind of exemption uses the same places and names, so both objects go, and the
        // last take() drops whatever their removal wrote to the journal.
        world.destroy(ground);
        world.destroy(crate);
        engine.runFrame();
        take();
    }
}

TEST_F(PhysicsTest, AProjectMatrixPairNeverTouchesAndALayerChangeIsPickedUp) {
    // The matrix is changed when the physics module is already installed and must still count for
    // the colliders made afterwards.
    engine.project().setLayersCollide(8, 9, false);
    SceneObject* ground = box("Ground", {0, 0}, {10, 1}, RigidBodyType::Static);
    SceneObject* crate = box("Crate", {0, 1.0f}, {1, 1}, RigidBodyType::Dynamic);
    // The layers are set when the colliders already exist, so existing shapes have to take over a
    // new layer, here and again in the change further down.
    ground->setLayer("Fighter");
    crate->setLayer("Weapon");
    record(crate, "c");
    engine.runFrames(3);
    EXPECT_TRUE(take().empty());
    EXPECT_FALSE(physics.layersCollide(8, 9));
    crate->setLayer("Fighter");  // the game moves an object to another layer
    engine.runFrame();
    EXPECT_EQ(count(take(), "c:begin:Ground"), 1);
}

TEST_F(PhysicsTest, TriggersSenseBodiesAndOtherTriggersWithoutPushing) {
    physics.setGravity({0, 0});
    SceneObject* area = box("Area", {0, 0}, {2, 2}, RigidBodyType::Static);
    area->getComponent<Collider>()->setTrigger(true);
    // The mover crosses the whole area at 0.2 m a frame: it touches from x = -1.25 to 1.25, about
    // 12 frames, and is far out on the other side after 60. So both a begin and an end are due.
    SceneObject* mover = box("Mover", {-3, 0}, {0.5f, 0.5f}, RigidBodyType::Dynamic);
    SceneObject* sensor = box("Sensor", {3, 0}, {0.5f, 0.5f}, RigidBodyType::Dynamic);
    sensor->getComponent<Collider>()->setTrigger(true);
    record(area, "a");
    record(mover, "m");
    mover->getComponent<RigidBody>()->setVelocity({10, 0});
    sensor->getComponent<RigidBody>()->setVelocity({-10, 0});
    Events all;
    for (int i = 0; i < 60; ++i) {
        engine.runFrame();
        for (auto& e : take())
            all.push_back(e);
    }
    for (const char* e : {"a:tbegin:Mover", "m:tbegin:Area", "a:tend:Mover", "m:tend:Area", "a:tbegin:Sensor",
                          "a:tend:Sensor"})
        EXPECT_EQ(count(all, e), 1) << e;
    EXPECT_GT(count(all, "a:tstay:Mover"), 0);
    // The area is a trigger, so the touch must arrive through the trigger hooks alone, not as a
    // contact too.
    EXPECT_EQ(count(all, "m:begin:Area"), 0);
    EXPECT_NEAR(mover->getComponent<RigidBody>()->velocity().x, 10.0f, 1e-4f);  // not pushed
    EXPECT_NEAR(mover->getComponent<RigidBody>()->mass(), 1.0f, 1e-6f);
}

TEST_F(PhysicsTest, AColliderMovedByCodeOntoASleepingBodyStillTouchesIt) {
    box("Ground", {0, 0}, {10, 1}, RigidBodyType::Static);
    SceneObject* crate = box("Crate", {0, 1.0f}, {1, 1}, RigidBodyType::Dynamic);
    engine.runFrames(120);
    // The case needs a sleeping crate: Box2D does not update a contact between a sleeping body and
    // a static one, so the moved collider has to wake what it reaches. The recorder is added only
    // afterwards and misses the landing.
    ASSERT_TRUE(crate->getComponent<RigidBody>()->isSleeping());
    SceneObject* shot =
        box("Shot", {-5, 3}, {0.2f, 0.2f}, RigidBodyType::Static);  // moved by code each frame
    record(crate, "c");
    for (int i = 0; i < 10; ++i) {
        // The shot moves right by 0.6 a frame and overlaps the crate, whose side is at x = -0.5,
        // only in the last two frames, at -0.2 and 0.4. Two touching frames must still give a
        // single begin.
        shot->transform().setPosition(Vec2{-5.0f + static_cast<float>(i) * 0.6f, 1.2f});
        engine.runFrame();
    }
    EXPECT_EQ(count(take(), "c:begin:Shot"), 1);
}

// A beam of length L welded at its left end to the world sags by its weight's torque over the
// spring's stiffness, k = I·(2πf)² with I the beam's inertia about the weld.
TEST_F(PhysicsTest, SoftWeldSagsAsItsFrequencySaysAndBreaksAboveItsBreakForce) {
    const float length = 2.0f, mass = 1.0f, frequency = 4.0f;
    SceneObject* beam = world.createObject("Beam");
    auto* rb = beam->addComponent<RigidBody>();
    rb->setMass(mass);
    auto* shape = beam->addComponent<BoxCollider>();
    shape->setSize({length, 0.1f});
    // Shifts the beam so that its left end lies on the object's origin, where the weld holds it.
    // With no connected body set, the weld ties it to the world.
    shape->setOffset({length / 2, 0});
    auto* weld = beam->addComponent<FixedJoint>();
    weld->setFrequency(frequency);
    weld->setDampingRatio(1.0f);
    // 3 s at a damping ratio of 1, so the beam has come to rest at its sag without swinging about
    // it.
    engine.runFrames(150);

    // The body's inertia is about its centre of mass, so the parallel axis term m·(L/2)² moves it
    // to the weld: about 0.334 + 1 = 1.334.
    const float inertiaAboutWeld = rb->inertia() + mass * (length / 2) * (length / 2);
    const float omega = 2.0f * kPi * frequency;
    // Numbers for this beam: a torque of 9.81 over a stiffness of 1.334 × 25.1² ≈ 843 gives 0.0116
    // rad, a sag of about 0.67°.
    const float expected = -(mass * 9.81f * length / 2) / (inertiaAboutWeld * omega * omega) * kRadToDeg;
    EXPECT_NEAR(beam->transform().rotation(), expected, std::fabs(expected) * 0.05f);
    EXPECT_NEAR(beam->transform().position().x, 0.0f, 1e-3f);  // the weld holds the end in place
    // At rest the weld carries just the beam's weight, 9.81 N. The two break forces below are
    // chosen around it, twice the weight and half of it.
    EXPECT_NEAR(weld->reactionForce().length(), mass * 9.81f, 0.1f);

    weld->setBreakForce(mass * 9.81f * 2.0f);  // holds
    engine.runFrames(5);
    ASSERT_NE(beam->getComponent<FixedJoint>(), nullptr);

    // The joint component is destroyed when it breaks, so the raw pointer must not be used after
    // that frame. The handle can still be asked and turns false.
    Handle<FixedJoint> handle(weld);
    weld->setBreakForce(mass * 9.81f * 0.5f);  // too weak: breaks at the next step
    engine.runFrame();
    EXPECT_FALSE(handle);
    EXPECT_EQ(beam->getComponent<FixedJoint>(), nullptr);
    engine.runFrames(10);
    EXPECT_LT(beam->transform().position().y, -0.1f);  // falls free
}

TEST_F(PhysicsTest, DisablingAJointRemovesItAndEnablingRestoresIt) {
    physics.setGravity({0, 0});
    SceneObject* a = box("A", {0, 0}, {1, 1}, RigidBodyType::Dynamic);
    SceneObject* b = box("B", {1, 0}, {1, 1}, RigidBodyType::Dynamic);
    auto* weld = b->addComponent<FixedJoint>();
    weld->setConnectedBody(a->getComponent<RigidBody>());
    // The joint is in the simulation as soon as it is connected, without waiting for a frame.
    EXPECT_TRUE(weld->isSimulated());
    a->getComponent<RigidBody>()->setVelocity({-2, 0});
    engine.runFrames(10);
    EXPECT_NEAR(b->transform().position().x - a->transform().position().x, 1.0f, 1e-3f);  // pulled along
    // Only A was given speed. The weld shares it between two equal masses, about -1 m/s each, so B
    // moves from 1 to about 0.8 in 0.2 s.
    EXPECT_LT(b->transform().position().x, 0.9f);

    weld->setEnabled(false);
    EXPECT_FALSE(weld->isSimulated());
    // Both speeds are set again because the weld had evened them out. Now A alone moves 2 × 0.2 =
    // 0.4 m away, and the gap grows from 1.0 to 1.4.
    b->getComponent<RigidBody>()->setVelocity({0, 0});
    a->getComponent<RigidBody>()->setVelocity({-2, 0});
    engine.runFrames(10);
    float gap = b->transform().position().x - a->transform().position().x;
    EXPECT_NEAR(gap, 1.4f, 1e-3f);

    weld->setEnabled(true);  // rebuilt from where the bodies are now
    engine.runFrames(10);
    // The weld must hold the gap of 1.4 it found when enabled and not pull the boxes back to the
    // first distance of 1.0.
    EXPECT_NEAR(b->transform().position().x - a->transform().position().x, gap, 1e-3f);
}

TEST_F(PhysicsTest, AJointWhosePartnerIsDestroyedIsNotReattachedToTheWorld) {
    SceneObject* holder = box("Holder", {0, 0}, {1, 1}, RigidBodyType::Static);
    // A joint connects to a RigidBody, which box() does not give to static objects.
    holder->addComponent<RigidBody>()->setBodyType(RigidBodyType::Static);
    SceneObject* stick = box("Stick", {1, 0}, {1, 0.2f}, RigidBodyType::Dynamic);
    auto* weld = stick->addComponent<FixedJoint>();
    weld->setConnectedBody(holder->getComponent<RigidBody>());
    engine.runFrames(5);
    EXPECT_NEAR(stick->transform().position().y, 0.0f, 1e-3f);
    world.destroy(holder);
    engine.runFrame();
    // In the beam test a joint without a connected body is tied to the world. Losing the partner
    // must not turn into that case, or the stick would hang in the air instead of falling.
    EXPECT_FALSE(weld->isSimulated());
    box("Newcomer", {5, 5}, {1, 1}, RigidBodyType::Dynamic);  // a new body must not revive the joint
    engine.runFrames(10);
    EXPECT_FALSE(weld->isSimulated());
    EXPECT_LT(stick->transform().position().y, -0.1f);
}

// Slow motion shrinks the step down to 0.0002 s: a resting crate stays at rest and a thrown one
// covers the same way per second of game time.
TEST_F(PhysicsTest, StepsOfAnyLengthStayStable) {
    for (float scale : {1.0f, 0.05f, 0.01f}) {
        // Time scale and physics step shrink together, so a frame still holds exactly one step: at
        // scale 0.01 both are 0.0002 s.
        engine.time().setTimeScale(scale);
        engine.time().setPhysicsStep(0.02f * scale);
        box("Ground", {0, 0}, {40, 1}, RigidBodyType::Static);
        SceneObject* crate = box("Crate", {0, 1.0f}, {1, 1}, RigidBodyType::Dynamic);
        // Starts so high that even at full scale, where it falls almost 20 m, it stays clear of
        // the ground.
        SceneObject* thrown = box("Thrown", {-10, 50}, {0.5f, 0.5f}, RigidBodyType::Dynamic);
        thrown->getComponent<RigidBody>()->setVelocity({4, 0});
        const int steps = 100;  // one per frame: 2 s of real time, 2 s × scale of game time
        engine.runFrames(steps);
        const float h = 0.02f * scale;
        EXPECT_NEAR(crate->transform().position().y, 1.0f, 0.02f) << scale;
        EXPECT_NEAR(crate->transform().rotation(), 0.0f, 0.1f) << scale;
        EXPECT_NEAR(thrown->transform().position().x, -10.0f + 4.0f * h * steps, 1e-3f) << scale;
        // Box2D's integration: the velocity first, then the position, every step.
        EXPECT_NEAR(thrown->transform().position().y, 50.0f - 9.81f * h * h * steps * (steps + 1) / 2, 1e-3f)
            << scale;
        // The next scale reuses the names and places, so the three objects are removed and a frame
        // is run before they are built again.
        for (const char* name : {"Ground", "Crate", "Thrown"})
            world.destroy(world.find(name));
        engine.runFrame();
    }
}

TEST_F(PhysicsTest, HingeLimitsHoldAndTheJointAngleIsMeasuredFromTheBuild) {
    SceneObject* thigh = box("Thigh", {0, 0}, {0.2f, 1}, RigidBodyType::Static);
    thigh->addComponent<RigidBody>()->setBodyType(RigidBodyType::Static);
    SceneObject* shin = world.createObject("Shin");
    shin->transform().setPosition(Vec2{0, -1});
    shin->addComponent<RigidBody>();
    auto* shape = shin->addComponent<BoxCollider>();
    shape->setSize({1.0f, 0.2f});
    shape->setOffset({0.5f, 0});  // sticks out to the right: gravity turns it clockwise
    auto* hinge = shin->addComponent<HingeJoint>();
    // The anchor is in the shin's own space: 0.5 above its origin at y = -1, so the hinge sits at
    // y = -0.5 in the world. The thigh is at the origin, which makes its computed anchor -0.5 too.
    hinge->setAnchor({0, 0.5f});
    hinge->setUseLimits(true);
    hinge->setLimits({-10.0f, 43.0f});  // a left knee
    hinge->setConnectedBody(thigh->getComponent<RigidBody>());
    // The pose at the time of connecting counts as angle 0, and the limits are measured from
    // there.
    EXPECT_NEAR(hinge->jointAngle(), 0.0f, 1e-5f);
    EXPECT_NEAR(hinge->connectedAnchor().y, -0.5f, 1e-5f);  // computed on the thigh
    engine.runFrames(100);
    // The joint angle grows clockwise while a transform's rotation grows counter-clockwise, so the
    // same pose reads as 43 here and -43 in the next check.
    EXPECT_NEAR(hinge->jointAngle(), 43.0f, 1.0f);  // turned clockwise against the thigh
    EXPECT_NEAR(shin->transform().rotation(), -43.0f, 1.0f);
    // Carries the anchor through the turned transform: it must still lie on the hinge point, or
    // the limit was reached by pulling the joint apart.
    Vec2 anchor = shin->transform().transformPoint({0, 0.5f});
    EXPECT_NEAR(anchor.x, 0.0f, 1e-2f);
    EXPECT_NEAR(anchor.y, -0.5f, 1e-2f);
}

TEST_F(PhysicsTest, HingedBodiesTouchEachOtherOnlyWhenTheirJointLetsThem) {
    for (bool collide : {false, true}) {
        SCOPED_TRACE(collide ? "collision on" : "collision off");
        std::string tag = collide ? "On" : "Off";
        // The first pair is not removed, so the second one is built 10 m away, with its own names,
        // to keep the two rounds apart.
        float x = collide ? 10.0f : 0.0f;
        SceneObject* thigh = box("Thigh" + tag, {x, 0}, {1, 1}, RigidBodyType::Static);
        thigh->addComponent<RigidBody>()->setBodyType(RigidBodyType::Static);
        // The shin's top is at -0.3 and the thigh's underside at -0.5, so they overlap by 0.2 m
        // from the start, and only the joint's setting can keep the begin event away.
        SceneObject* shin = box("Shin" + tag, {x, -0.8f}, {1, 1}, RigidBodyType::Dynamic);  // overlaps
        record(shin, "shin");
        auto* hinge = shin->addComponent<HingeJoint>();
        hinge->setAnchor({0, 0.4f});
        hinge->setEnableCollision(collide);
        hinge->setConnectedBody(thigh->getComponent<RigidBody>());
        engine.runFrames(3);
        EXPECT_EQ(count(take(), "shin:begin:Thigh" + tag), collide ? 1 : 0);
    }
}

TEST_F(PhysicsTest, AHookMayReparentTheBodyItTouches) {
    box("Ground", {0, 0}, {20, 1}, RigidBodyType::Static);
    SceneObject* holder = world.createObject("Holder");
    holder->transform().setPosition(Vec2{5, 2});
    SceneObject* crate = box("Crate", {0, 1.2f}, {1, 1}, RigidBodyType::Dynamic);
    auto* r = record(crate, "c");
    r->onBegin = [&](const Contact&) {
        // Guarded so that the move happens once. The second argument keeps the world pose;
        // otherwise the holder's offset of {5, 2} would carry the crate off the ground.
        if (crate->parent() != holder) crate->setParent(holder, true);
    };
    engine.runFrames(60);
    Events all = take();
    EXPECT_EQ(count(all, "c:begin:Ground"), 1);
    // The change of parent must not rebuild the body in a way that ends the contact and begins it
    // a second time.
    EXPECT_EQ(count(all, "c:end:Ground"), 0);
    EXPECT_EQ(crate->parent(), holder);
    EXPECT_NEAR(crate->transform().position().x, 0.0f, 0.05f);  // world pose kept, still resting
    EXPECT_NEAR(crate->transform().position().y, 1.0f, 0.05f);
}

TEST_F(PhysicsTest, HiddenObjectsLeaveTheSimulationAndComeBackAtRestWhereTheirObjectIs) {
    SceneObject* ground = box("Ground", {0, 0}, {10, 1}, RigidBodyType::Static);
    SceneObject* crate = box("Crate", {0, 3}, {1, 1}, RigidBodyType::Dynamic);
    record(ground, "g");
    auto* rb = crate->getComponent<RigidBody>();
    engine.runFrames(5);
    // The ground counts as a body in the simulation although its object has no RigidBody
    // component.
    EXPECT_EQ(physics.bodyCount(), 2);
    // Hiding works at once, within the call: the body is gone from the count before another frame
    // runs.
    crate->setActive(false);
    EXPECT_FALSE(rb->isSimulated());
    EXPECT_EQ(physics.bodyCount(), 1);
    Vec3 where = crate->transform().position();
    // 1.2 s would be enough to fall from 3 m to the ground, so an empty journal shows that the
    // crate really was out of the simulation.
    engine.runFrames(60);
    EXPECT_EQ(crate->transform().position(), where);
    EXPECT_TRUE(take().empty());  // it never reached the ground

    crate->transform().setPosition(Vec2{4, 6});
    crate->setActive(true);
    EXPECT_TRUE(rb->isSimulated());
    // The speed from the five frames of falling, about 1 m/s, is dropped and not resumed.
    EXPECT_EQ(rb->velocity(), Vec2{});
    engine.runFrame();
    EXPECT_NEAR(crate->transform().position().x, 4.0f, 1e-5f);
    // One step from rest: the velocity becomes 9.81 × 0.02 and then moves the body for 0.02 s,
    // about 4 mm down from the place set while it was hidden.
    EXPECT_NEAR(crate->transform().position().y, 6.0f - 9.81f * 0.02f * 0.02f, 1e-4f);
}

TEST_F(PhysicsTest, ColliderBelongsToTheNearestBodyUpTheHierarchy) {
    physics.setGravity({0, 0});
    SceneObject* part = world.createObject("Part");
    auto* rb = part->addComponent<RigidBody>();
    rb->setUseAutoMass(true);
    part->addComponent<BoxCollider>()->setDensity(2.0f);  // 2 kg
    SceneObject* extra = world.createObject("Extra");
    extra->addComponent<CircleCollider>()->setRadius(0.5f);
    EXPECT_EQ(extra->getComponent<Collider>()->attachedBody(), nullptr);  // static on its own
    // The world pose is not kept here; the local position set next puts the circle 2 m to the side
    // of the part.
    extra->setParent(part, false);
    extra->transform().setLocalPosition({2, 0, 0});
    engine.runFrame();
    EXPECT_EQ(extra->getComponent<Collider>()->attachedBody(), rb);
    // With automatic mass the body adds up area times density over its colliders: 2 for the box
    // and π × 0.5² ≈ 0.785 for the circle.
    EXPECT_NEAR(rb->mass(), 2.0f + kPi * 0.25f, 1e-3f);
    // The circle pulls the centre of mass to 0.785 × 2 / 2.785 ≈ 0.56.
    EXPECT_GT(rb->worldCenterOfMass().x, 0.5f);
    // The static body the circle had on its own must be gone once it belongs to the part.
    EXPECT_EQ(physics.bodyCount(), 1);
}

TEST_F(PhysicsTest, ContactsOfAChildColliderAlsoReachItsBodysObject) {
    box("Ground", {0, 0}, {10, 1}, RigidBodyType::Static);
    SceneObject* part = world.createObject("Part");
    part->transform().setPosition(Vec2{0, 2});
    part->addComponent<RigidBody>();
    SceneObject* aux = world.createObject("Aux", part);
    aux->transform().setLocalPosition({0, -0.5f, 0});
    auto* shape = aux->addComponent<BoxCollider>();
    shape->setSize({1, 0.2f});
    // The part has no collider of its own, so what its recorder hears comes from the child. The
    // contact's collider field tells which shape was touched.
    auto* onPart = record(part, "p");
    record(aux, "x");
    engine.runFrames(60);
    Events all = take();
    EXPECT_EQ(count(all, "p:begin:Ground"), 1);
    EXPECT_EQ(count(all, "x:begin:Ground"), 1);
    EXPECT_EQ(onPart->last.collider, shape);
    // The child's box is 0.2 high and rests on the ground's top at 0.5, so its centre ends at 0.6.
    EXPECT_NEAR(aux->transform().position().y, 0.6f, 0.02f);  // the child collider holds the body up
}

TEST_F(PhysicsTest, ACollidersBodyMayComeAfterItOnTheObjectOrBeAddedLater) {
    physics.setGravity({0, 0});
    SceneObject* first = world.createObject("ColliderFirst");  // as a scene file may list them
    first->addComponent<BoxCollider>()->setSize({2, 1});
    auto* rb = first->addComponent<RigidBody>();
    rb->setUseAutoMass(true);
    EXPECT_EQ(first->getComponent<Collider>()->attachedBody(), rb);
    EXPECT_NEAR(rb->mass(), 2.0f, 1e-5f);  // one shape, not two
    EXPECT_EQ(physics.bodyCount(), 1);     // the static body it had at first is gone
    rb->addForce({2, 0});
    engine.runFrame();
    // 2 N on 2 kg for 0.02 s. A shape counted twice would double the mass and halve this speed.
    EXPECT_NEAR(rb->velocity().x, 0.02f, 1e-6f);

    // In a scene file the collider's hooks run before the body's.
    std::vector<SceneObject*> roots;
    std::string error;
    ASSERT_TRUE(SceneLoader::stageSceneText(world, R"({"objects": [{"name": "Listed", "components": [
        {"type": "BoxCollider", "size": [2, 1]}, {"type": "RigidBody", "useAutoMass": true}]}]})",
                                            "test", roots, error))
        << error;
    // The staged objects join the world only here, so find can be used after this and not before.
    world.commit(roots);
    auto* listed = world.find("Listed")->getComponent<RigidBody>();
    EXPECT_NEAR(listed->mass(), 2.0f, 1e-5f);
    EXPECT_EQ(physics.bodyCount(), 2);
}

TEST_F(PhysicsTest, AMirroredParentMirrorsTheShapesOfItsBodies) {
    physics.setGravity({0, 0});
    SceneObject* fighter = world.createObject("Fighter");
    fighter->transform().setLocalScale({-1, 1, 1});  // facing the other way
    SceneObject* arm = world.createObject("Arm", fighter);
    auto* rb = arm->addComponent<RigidBody>();
    auto* shape = arm->addComponent<BoxCollider>();
    shape->setSize({1, 0.2f});
    shape->setOffset({1, 0});
    // The offset of 1 to the right lands at -1 because the parent's scale flips x. The centre of
    // mass is right before the first frame has run.
    EXPECT_NEAR(rb->worldCenterOfMass().x, -1.0f, 1e-5f);
    rb->setAngularDamping(0.0f);
    rb->setAngularVelocity(90.0f);
    engine.runFrames(50);  // a quarter turn counter-clockwise about the centre of mass
    EXPECT_NEAR(arm->transform().rotation(), 90.0f, 0.01f);
    // The free body turns about its centre of mass at (-1, 0). The object's origin lies 1 m to the
    // right of it, and a quarter turn carries it to 1 m above, at (-1, 1).
    EXPECT_NEAR(arm->transform().position().x, -1.0f, 1e-3f);
    EXPECT_NEAR(arm->transform().position().y, 1.0f, 1e-3f);
    // The drawn shape and the simulated one stay together.
    Vec2 drawn = arm->transform().transformPoint({1, 0});
    EXPECT_NEAR(drawn.x, rb->worldCenterOfMass().x, 1e-3f);
    EXPECT_NEAR(drawn.y, rb->worldCenterOfMass().y, 1e-3f);
}

TEST_F(PhysicsTest, ShapesOfEveryKindCollideAndBadPolygonsAreRefused) {
    SceneObject* ground = box("Ground", {0, 0}, {20, 1}, RigidBodyType::Static);
    record(ground, "g");
    auto add = [&](const char* name, float x, auto setup) {
        SceneObject* o = world.createObject(name);
        o->transform().setPosition(Vec2{x, 2});
        o->addComponent<RigidBody>();
        setup(o);
        return o;
    };
    add("Capsule", -6, [](SceneObject* o) { o->addComponent<CapsuleCollider>()->setSize({0.5f, 1.5f}); });
    add("Circle", -2, [](SceneObject* o) { o->addComponent<CircleCollider>(); });
    SceneObject* ell = add("Ell", 2, [](SceneObject* o) {
        // An L of six points with its lower side at y = 0, so the object's origin comes to rest at
        // the ground's top, 0.5. The outline is concave and must still give one begin event for
        // the whole shape.
        o->addComponent<PolygonCollider>()->setPoints(
            {{0, 0}, {2, 0}, {2, 0.5f}, {0.5f, 0.5f}, {0.5f, 2}, {0, 2}});
    });
    SceneObject* bad = add("Bowtie", 6, [](SceneObject* o) {
        // The outline crosses itself at (0.5, 0.5) and is refused. The body stays in the
        // simulation without a shape.
        o->addComponent<PolygonCollider>()->setPoints({{0, 0}, {1, 1}, {1, 0}, {0, 1}});
    });
    engine.runFrames(100);
    Events all = take();
    for (const char* e : {"g:begin:Capsule", "g:begin:Circle", "g:begin:Ell"})
        EXPECT_EQ(count(all, e), 1) << e;
    EXPECT_EQ(count(all, "g:begin:Bowtie"), 0);
    EXPECT_NEAR(ell->transform().position().y, 0.5f, 0.05f);
    EXPECT_LT(bad->transform().position().y, -5.0f);  // no shape: falls through
}

TEST_F(PhysicsTest, HooksMayDestroyHideCreateAndPushDuringContacts) {
    SceneObject* ground = box("Ground", {0, 0}, {20, 1}, RigidBodyType::Static);
    // The three boxes start at the same height, 0.1 above the ground, so they land in the same
    // step. The hook for A therefore acts on B and C while their contacts are part of the same
    // round of events.
    SceneObject* a = box("A", {-2, 1.1f}, {1, 1}, RigidBodyType::Dynamic);
    SceneObject* b = box("B", {2, 1.1f}, {1, 1}, RigidBodyType::Dynamic);
    SceneObject* c = box("C", {5, 1.1f}, {1, 1}, RigidBodyType::Dynamic);
    auto* g = record(ground, "g");
    record(b, "b");
    g->onBegin = [&](const Contact& contact) {
        if (contact.otherObject == a) {
            world.destroy(a);
            b->setActive(false);  // its pair with the ground ends during this dispatch
            // 5000 N for one step on 1 kg gives about 100 m/s upwards: a push asked for in a hook,
            // while the contacts are being told.
            c->getComponent<RigidBody>()->addForce({0, 5000});
            box("New", {0, 3}, {1, 1}, RigidBodyType::Dynamic);
        }
    };
    engine.runFrames(60);
    Events all = take();
    EXPECT_EQ(count(all, "g:begin:A"), 1);
    EXPECT_EQ(count(all, "g:end:A"), 0);  // the other collider was gone before its end could be told
    // A body created inside the hook has to join the simulation properly, fall and report its own
    // landing.
    EXPECT_EQ(count(all, "g:begin:New"), 1);
    EXPECT_EQ(world.find("A"), nullptr);
    EXPECT_FALSE(b->getComponent<RigidBody>()->isSimulated());
}

TEST_F(PhysicsTest, ANewSceneStartsWithTheDefaultSettingsAndNoLayerExemptions) {
    physics.setGravity({0, 3});
    physics.setIterations(20, 10);
    physics.ignoreLayerCollision(8, 8);
    EXPECT_TRUE(physics.layerCollisionIgnored(8, 8));
    // Calls the scene hook directly, without loading a scene. It resets gravity, the iteration
    // counts and the layer exemptions, which must not leak into the next scene.
    physics.onSceneUnloading();
    EXPECT_EQ(physics.gravity(), physics.defaults().gravity);
    EXPECT_EQ(physics.velocityIterations(), physics.defaults().velocityIterations);
    EXPECT_FALSE(physics.layerCollisionIgnored(8, 8));
    EXPECT_FALSE(physics.ignoreLayerCollision("Fighter", "NoSuchLayer"));  // refused, logged
}

TEST_F(PhysicsTest, AKinematicBodyMovedByCodePushesDynamicBodiesAndIsNotPushed) {
    physics.setGravity({0, 0});
    SceneObject* pusher = box("Pusher", {0, 0}, {1, 1}, RigidBodyType::Kinematic);
    SceneObject* crate = box("Crate", {1.2f, 0}, {1, 1}, RigidBodyType::Dynamic);
    auto* rb = pusher->getComponent<RigidBody>();
    // The targets are absolute positions, 0.05 m further each frame, so after 20 frames the pusher
    // is at 1.0. A single jump there would skip the gradual pushing this test is about.
    for (int i = 1; i <= 20; ++i) {
        rb->movePosition({0.05f * static_cast<float>(i), 0});
        engine.runFrame();
    }
    EXPECT_NEAR(pusher->transform().position().x, 1.0f, 1e-4f);
    EXPECT_EQ(rb->velocity(), Vec2{});  // swept there, not set moving
    // The pusher's face ends at 1.5, which puts the crate's centre near 2.0. The limit of 1.9
    // leaves room for the small overlap the solver allows.
    EXPECT_GT(crate->transform().position().x, 1.9f);
}

TEST_F(PhysicsTest, SceneFilesDeclareBodiesCollidersAndJoints) {
    // The Shin lists its joints before its own RigidBody and names its partner by the object's
    // name, so loading must not depend on the order of the components.
    const char* text = R"({"objects": [
        {"name": "Thigh", "position": [0, 0], "components": [
            {"type": "RigidBody", "bodyType": "Static"},
            {"type": "BoxCollider", "size": [0.2, 1], "friction": 0.2, "isTrigger": false}]},
        {"name": "Shin", "position": [0, -1], "components": [
            {"type": "HingeJoint", "connectedBody": "Thigh", "anchor": [0, 0.5],
             "autoConfigureConnectedAnchor": true, "enableCollision": false, "useLimits": true,
             "limits": {"min": -10, "max": 43}},
            {"type": "FixedJoint", "frequency": 6, "dampingRatio": 1, "breakForce": 3000},
            {"type": "RigidBody", "mass": 2, "gravityScale": 0.5, "inertia": 0.31, "continuous": true},
            {"type": "CapsuleCollider", "size": [0.2, 1], "direction": "Vertical", "offset": [0, 0]}]},
        {"name": "Settings", "components": [{"type": "PhysicsSettings", "gravity": [0, -5],
             "velocityIterations": 10, "positionIterations": 4}]}]})";
    std::vector<SceneObject*> roots;
    std::string error;
    ASSERT_TRUE(SceneLoader::stageSceneText(world, text, "test", roots, error)) << error;
    world.commit(roots);
    SceneObject* shin = world.find("Shin");
    auto* rb = shin->getComponent<RigidBody>();
    auto* hinge = shin->getComponent<HingeJoint>();
    auto* weld = shin->getComponent<FixedJoint>();
    EXPECT_FLOAT_EQ(rb->mass(), 2.0f);
    EXPECT_FLOAT_EQ(rb->gravityScale(), 0.5f);
    EXPECT_NEAR(rb->inertia(), 0.31f, 1e-6f);
    EXPECT_TRUE(rb->continuous());
    EXPECT_EQ(hinge->connectedBody(), world.find("Thigh")->getComponent<RigidBody>());
    EXPECT_TRUE(hinge->isSimulated());
    EXPECT_EQ(hinge->limits(), (AngleLimits{-10, 43}));
    EXPECT_FLOAT_EQ(weld->frequency(), 6.0f);
    EXPECT_FLOAT_EQ(weld->breakForce(), 3000.0f);
    // The settings component changes the physics module itself, not a body, so the values are read
    // back from there.
    EXPECT_EQ(physics.gravity(), (Vec2{0, -5}));
    EXPECT_EQ(physics.velocityIterations(), 10);
}

// The same scene and inputs give bit-identical poses: a hash over every body after 1,000 steps.
std::uint64_t runChainScene() {
    // Each call builds its own engine and world, so nothing is carried over from the run before.
    Engine engine(oneStepPerFrame());
    PhysicsWorld::install(engine);
    World& world = engine.world();
    SceneObject* ground = world.createObject("Ground");
    ground->addComponent<BoxCollider>()->setSize({40, 1});
    std::vector<RigidBody*> bodies;
    RigidBody* previous = nullptr;
    // Eight overlapping capsules in a rising row, each welded softly to the one before. Joints and
    // ground contacts both take part, where a different solving order would show in the last bits.
    for (int i = 0; i < 8; ++i) {
        SceneObject* o = world.createObject("Link" + std::to_string(i));
        o->transform().setPosition(Vec2{static_cast<float>(i) * 0.6f, 6.0f + 0.1f * static_cast<float>(i)});
        auto* rb = o->addComponent<RigidBody>();
        o->addComponent<CapsuleCollider>()->setSize({0.6f, 0.25f});
        o->getComponent<CapsuleCollider>()->setDirection(CapsuleDirection::Horizontal);
        if (previous) {
            auto* weld = o->addComponent<FixedJoint>();
            weld->setConnectedBody(previous);
            weld->setFrequency(6.0f);
            weld->setDampingRatio(1.0f);
        }
        previous = rb;
        bodies.push_back(rb);
    }
    std::uint64_t hash = 1469598103934665603ull;
    // Works on the bits of the float, so a difference in the last place changes the hash; a
    // comparison with a tolerance would hide it. The result also depends on the order of the
    // values, so the bodies are mixed in their order of creation.
    auto mix = [&](float v) {
        hash ^= std::bit_cast<std::uint32_t>(v);
        hash *= 1099511628211ull;
    };
    for (int step = 0; step < 1000; ++step) {
        // A push every 50 steps goes to the next link in turn: link 0 at step 0, link 1 at step
        // 50, and link 0 again at step 400. It keeps the chain from settling and falling asleep
        // early.
        if (step % 50 == 0) bodies[static_cast<std::size_t>(step / 50 % 8)]->addForce({300, 200});
        engine.runFrame();
    }
    for (RigidBody* rb : bodies) {
        mix(rb->position().x);
        mix(rb->position().y);
        mix(rb->rotation());
    }
    return hash;
}

TEST(PhysicsDeterminismTest, SameSceneAndInputsGiveBitIdenticalPoses) {
    std::uint64_t first = runChainScene();
    // Compared with a second run in the same program and not with a stored number, so a compiler
    // or processor that rounds differently does not fail the test.
    EXPECT_EQ(runChainScene(), first);
}

}  // namespace
