// The cost of one physics step through the engine (transform sync both ways, contact dispatch to
// behaviours that do nothing, joint break checks) against raw Box2D stepping the same bodies in the
// same binary, for K dozen-body ragdolls (11 soft welds, 2 limited knee hinges each). Reported as
// the counter "ratio" (goal: at most 1.15 at K = 6), with the heap allocations per engine step
// after warm-up (goal: 0).
#include "engine/physics/BoxCollider.h"
#include "engine/core/Engine.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/core/World.h"
#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <array>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

namespace {

// One ragdoll, as a definition both worlds are built from.
struct PartDef {
    const char* name;
    float x, y;          // centre, metres, relative to the ragdoll's origin
    // Full width and height. The engine collider takes them as they are, while Box2D's SetAsBox
    // wants half of each.
    float w, h;          // box size
    // A position in kRagdoll, so inserting or reordering parts means renumbering these. The hinge
    // of a knee connects to the same part.
    int weldTo;          // index of the part its fixed joint connects to, -1 for none
    float frequency;     // of the weld
    bool knee;           // also a limited hinge to weldTo at its top end
    // Read only when knee is set. The raw scene converts them to radians itself.
    float lower, upper;  // hinge limits, degrees
};

// Both scenes push the part at index 2, so that entry has to stay the torso. The knee limits
// mirror each other: -10 to 43 on the left, -43 to 10 on the right.
constexpr std::array<PartDef, 12> kRagdoll{{
    {"HeadPlayer", 0.0f, 1.75f, 0.35f, 0.35f, -1, 0, false, 0, 0},
    {"1Quad_Nect ", 0.0f, 1.5f, 0.12f, 0.15f, 0, 18, false, 0, 0},
    {"2Quad_NECT (2)_1_top", 0.0f, 1.2f, 0.35f, 0.45f, 1, 9, false, 0, 0},
    {"1Quad_Nect (1)_2_bot", 0.0f, 0.85f, 0.3f, 0.25f, 2, 9, false, 0, 0},
    {"2Quad_Hand_Left", -0.3f, 1.25f, 0.25f, 0.1f, 2, 4, false, 0, 0},
    {"2Quad_Hand_Right", 0.3f, 1.25f, 0.25f, 0.1f, 2, 4, false, 0, 0},
    {"2Quad_Hand_Left (1)", -0.57f, 1.25f, 0.25f, 0.09f, 4, 9, false, 0, 0},
    {"2Quad_Hand_Right(1)", 0.57f, 1.25f, 0.25f, 0.09f, 5, 9, false, 0, 0},
    {"3Quad_Leg_Left", -0.1f, 0.55f, 0.12f, 0.35f, 3, 8, false, 0, 0},
    {"3Quad_Leg_Right", 0.1f, 0.55f, 0.12f, 0.35f, 3, 8, false, 0, 0},
    {"3Quad_Leg_Left (1)", -0.1f, 0.2f, 0.1f, 0.33f, 8, 6, true, -10, 43},
    {"3Quad_Leg_Right (1)", 0.1f, 0.2f, 0.1f, 0.33f, 9, 6, true, -43, 10},
}};
constexpr float kSpacing = 2.0f;  // metres between ragdolls
constexpr float kStep = 0.02f;
// Every part weighs the same whatever its size; the raw scene has to work out a density to get
// there.
constexpr float kPartMass = 0.5f;

// A push that keeps the ragdolls moving (a sleeping world would measure nothing) and near home.
b2Vec2 pushAt(int step, float offHome) {
    // Past one metre from home the push is purely horizontal and points back: an offset of 1.3
    // gives (-40, 0).
    if (std::fabs(offHome) > 1.0f) return {offHome > 0.0f ? -40.0f : 40.0f, 0.0f};
    // Integer division flips the direction every 25 steps, half a second at kStep: steps 0 to 24
    // push right, 25 to 49 left. The upward 25 N is less than the 59 N a whole ragdoll weighs
    // under 9.81 gravity, so it unloads the legs rather than lifting the figure.
    return (step / 25) % 2 == 0 ? b2Vec2(40.0f, 25.0f) : b2Vec2(-40.0f, 25.0f);
}

// Sits on every part so that the engine has contact callbacks to deliver; the empty bodies leave
// only the delivery cost in the measurement.
struct DoNothing : engine::Behaviour {
    void onContactBegin(const engine::Contact&) override {}
    void onContactStay(const engine::Contact&) override {}
    void onContactEnd(const engine::Contact&) override {}
};

// ---- The engine's world ----

struct EngineScene {
    engine::Engine engine;
    // Declared after engine because members are initialised in order and install needs a finished
    // engine.
    engine::PhysicsWorld& physics = engine::PhysicsWorld::install(engine);
    // Entry r belongs to ragdoll r, which is how step finds its home at r * kSpacing.
    std::vector<engine::RigidBody*> torsos;

    explicit EngineScene(int k) {
        engine::World& world = engine.world();
        engine::SceneObject* ground = world.createObject("Ground");
        // Centred half a metre down with a height of 1, so the top surface lies at y = 0, just
        // under the shins, whose lower ends start at 0.2 - 0.165 = 0.035.
        ground->transform().setPosition(engine::Vec2{0.0f, -0.5f});
        ground->addComponent<engine::BoxCollider>()->setSize(
            {kSpacing * static_cast<float>(k) + 20.0f, 1.0f});
        for (int r = 0; r < k; ++r) {
            engine::SceneObject* root = world.createObject("Fighter" + std::to_string(r));
            root->transform().setPosition(engine::Vec2{kSpacing * static_cast<float>(r), 0.0f});
            std::array<engine::RigidBody*, kRagdoll.size()> bodies{};
            for (std::size_t i = 0; i < kRagdoll.size(); ++i) {
                const PartDef& d = kRagdoll[i];
                engine::SceneObject* part = world.createObject(d.name, root);
                part->transform().setLocalPosition({d.x, d.y, 0.0f});
                bodies[i] = part->addComponent<engine::RigidBody>();
                bodies[i]->setMass(kPartMass);
                part->addComponent<engine::BoxCollider>()->setSize({d.w, d.h});
                part->addComponent<DoNothing>();
            }
            // A second pass, so that each part a joint refers to already has its body.
            for (std::size_t i = 0; i < kRagdoll.size(); ++i) {
                const PartDef& d = kRagdoll[i];
                if (d.weldTo < 0) continue;
                engine::SceneObject& part = bodies[i]->object();
                auto* weld = part.addComponent<engine::FixedJoint>();
                weld->setConnectedBody(bodies[static_cast<std::size_t>(d.weldTo)]);
                weld->setFrequency(d.frequency);
                weld->setDampingRatio(1.0f);
                if (d.knee) {
                    auto* hinge = part.addComponent<engine::HingeJoint>();
                    // In the part's own coordinates, the middle of its top edge: (0, 0.165) for a
                    // shin 0.33 high.
                    hinge->setAnchor({0.0f, d.h / 2});
                    hinge->setUseLimits(true);
                    hinge->setLimits({d.lower, d.upper});
                    hinge->setConnectedBody(bodies[static_cast<std::size_t>(d.weldTo)]);
                }
            }
            torsos.push_back(bodies[2]);
        }
    }
    void step(int n) {
        for (std::size_t r = 0; r < torsos.size(); ++r) {
            b2Vec2 f = pushAt(n, torsos[r]->position().x - kSpacing * static_cast<float>(r));
            torsos[r]->addForce({f.x, f.y});
        }
        // Calls the physics module directly rather than running a frame, which keeps the rest of
        // the frame loop out of the comparison.
        physics.onPhysicsStep(kStep);
    }
};

// ---- Raw Box2D ----

struct RawScene {
    b2World world{b2Vec2(0.0f, -9.81f)};
    std::vector<b2Body*> torsos;

    // Builds the same ground, parts and joints as EngineScene by hand. A change to one constructor
    // has to be repeated in the other, or the ratio compares different work.
    explicit RawScene(int k) {
        b2BodyDef groundDef;
        groundDef.position.Set(0.0f, -0.5f);
        b2Body* ground = world.CreateBody(&groundDef);
        b2PolygonShape groundShape;
        groundShape.SetAsBox((kSpacing * static_cast<float>(k) + 20.0f) / 2, 0.5f);
        ground->CreateFixture(&groundShape, 0.0f);
        for (int r = 0; r < k; ++r) {
            const float ox = kSpacing * static_cast<float>(r);
            std::array<b2Body*, kRagdoll.size()> bodies{};
            for (std::size_t i = 0; i < kRagdoll.size(); ++i) {
                const PartDef& d = kRagdoll[i];
                b2BodyDef def;
                def.type = b2_dynamicBody;
                def.position.Set(ox + d.x, d.y);
                // Written out because Box2D's defaults differ: no angular damping, and 0.2 for the
                // friction set below.
                def.angularDamping = 0.05f;
                bodies[i] = world.CreateBody(&def);
                b2PolygonShape shape;
                shape.SetAsBox(d.w / 2, d.h / 2);
                b2FixtureDef fixture;
                fixture.shape = &shape;
                // Box2D derives mass from density times area. An upper arm of 0.25 by 0.1 has area
                // 0.025, so density 20 yields the 0.5 kg.
                fixture.density = kPartMass / (d.w * d.h);
                fixture.friction = 0.4f;
                bodies[i]->CreateFixture(&fixture);
            }
            for (std::size_t i = 0; i < kRagdoll.size(); ++i) {
                const PartDef& d = kRagdoll[i];
                if (d.weldTo < 0) continue;
                b2Body* own = bodies[i];
                b2Body* other = bodies[static_cast<std::size_t>(d.weldTo)];
                b2WeldJointDef weld;
                weld.Initialize(own, other, own->GetPosition());  // as the engine: A is the own body
                // Turns frequency and damping ratio into stiffness and damping using the
                // rotational inertia of both bodies. The fixtures must therefore exist already,
                // which the first pass ensures.
                b2AngularStiffness(weld.stiffness, weld.damping, d.frequency, 1.0f, own, other);
                world.CreateJoint(&weld);
                if (d.knee) {
                    b2RevoluteJointDef hinge;
                    hinge.Initialize(own, other, own->GetWorldPoint(b2Vec2(0.0f, d.h / 2)));
                    hinge.enableLimit = true;
                    // Box2D takes radians: 43 degrees becomes about 0.75.
                    hinge.lowerAngle = d.lower * (b2_pi / 180.0f);
                    hinge.upperAngle = d.upper * (b2_pi / 180.0f);
                    world.CreateJoint(&hinge);
                }
            }
            torsos.push_back(bodies[2]);
        }
    }
    void step(int n) {
        // The offset comes from this world's own torso, so if the two simulations drift apart,
        // each is still pushed back to its own home. Step clears the forces afterwards, so the
        // push is applied anew each time.
        for (std::size_t r = 0; r < torsos.size(); ++r)
            torsos[r]->ApplyForceToCenter(
                pushAt(n, torsos[r]->GetPosition().x - kSpacing * static_cast<float>(r)), true);
        world.Step(kStep, 8, 3);
    }
};

double seconds(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

// Both worlds step side by side; the reported time is the engine's, "ratio" is engine / raw.
void BM_PhysicsStepEngineVsRaw(benchmark::State& state) {
    const int k = static_cast<int>(state.range(0));
    EngineScene scene(k);
    RawScene raw(k);
    // Carries on from the warm-up into the measured loop, so the push pattern continues without a
    // jump.
    int n = 0;
    for (; n < 200; ++n) {  // warm-up: contacts made, pools and arenas grown
        scene.step(n);
        raw.step(n);
    }
    double engineSeconds = 0.0, rawSeconds = 0.0;
    long long allocations = 0;
    long long steps = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        // Read around the engine step alone, so allocations by raw Box2D are not counted.
        long long before = bench::allocationCount();
        scene.step(n);
        allocations += bench::allocationCount() - before;
        // Ends the engine's share and starts the raw one. Alternating the two within an iteration
        // exposes both to the same machine conditions.
        auto t1 = std::chrono::steady_clock::now();
        raw.step(n);
        auto t2 = std::chrono::steady_clock::now();
        engineSeconds += seconds(t0, t1);
        rawSeconds += seconds(t1, t2);
        // With UseManualTime only this value is reported, so the raw step does not inflate the
        // benchmark's time.
        state.SetIterationTime(seconds(t0, t1));
        ++n;
        ++steps;
    }
    // A ratio of the totals, not a mean of per-step ratios, so long steps weigh more: 1.1 s
    // against 1.0 s gives 1.10.
    state.counters["ratio"] = rawSeconds > 0.0 ? engineSeconds / rawSeconds : 0.0;
    state.counters["raw_us"] = rawSeconds / static_cast<double>(steps) * 1e6;
    state.counters["allocs_per_step"] = static_cast<double>(allocations) / static_cast<double>(steps);
    state.counters["bodies"] = scene.physics.bodyCount();
    state.counters["touching"] = scene.physics.touchingPairCount();
}
// The arguments are ragdoll counts: 12, 72 and 288 moving parts.
BENCHMARK(BM_PhysicsStepEngineVsRaw)->Arg(1)->Arg(6)->Arg(24)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
