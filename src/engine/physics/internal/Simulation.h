#pragma once
// The simulation behind the physics module, over Box2D 2.4.1: bodies, fixtures, joints, filtering
// and contact recording. Private to the physics module: only its .cpp files include this header
// (and so Box2D). The physics components keep a pointer to their state here and read or change the
// simulated side through it, each in its own file. Box2D's callbacks only record; the behaviours'
// contact and trigger hooks run after the step, from the recorded pairs.

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Project.h"
#include "engine/physics/PhysicsGeometry.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Collider;
class Component;
class PhysicsJoint;
class SceneObject;

namespace physics {

inline b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 fromB2(b2Vec2 v) { return {v.x, v.y}; }

inline b2BodyType toB2(RigidBodyType type) {
    switch (type) {
        case RigidBodyType::Kinematic:
            return b2_kinematicBody;
        case RigidBodyType::Static:
            return b2_staticBody;
        case RigidBodyType::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

struct ColliderState;

/// One Box2D body: a rigid body's, or the static body of a collider without one.
struct BodyState {
    RigidBody* rigid = nullptr;     // null for a collider's own static body
    SceneObject* object = nullptr;  // the object the body follows
    b2Body* body = nullptr;
    std::vector<ColliderState*> colliders;
    std::uint32_t stamp = 0;  // the object's move stamp the body last matched
    int depth = 0;            // of the object in the hierarchy: parents write back first
    // A move asked for the next step, and the velocities to restore after it.
    bool moveRequested = false;
    bool turnRequested = false;
    Vec2 moveTarget;
    float turnTarget = 0.0f;  // radians
    bool restoreLinear = false;
    bool restoreAngular = false;
    bool wasAwake = false;  // before the step: a body that fell asleep in it still writes back
    b2Vec2 savedVelocity{0.0f, 0.0f};
    float savedAngularVelocity = 0.0f;
};

/// One collider in the simulation: its fixtures on the body it belongs to.
struct ColliderState {
    Collider* collider = nullptr;
    BodyState* body = nullptr;
    bool ownsBody = false;  // the body is this collider's own static body
    std::vector<b2Fixture*> fixtures;
    std::uint32_t stamp = 0;  // the collider object's move stamp at the last check
    int layer = 0;
    Vec2 relativePosition;  // of the collider's object in the body's frame
    float relativeRotation = 0.0f;
    Vec3 scale{1, 1, 1};
};

struct JointState {
    PhysicsJoint* joint = nullptr;
    b2Joint* constraint = nullptr;
    BodyState* own = nullptr;
    BodyState* other = nullptr;  // null: held to the world
    bool waiting = false;        // not built for want of a body on its object: built when one appears
};

class Simulation final : public b2ContactListener, public b2ContactFilter {
public:
    /// The simulation of the running engine's physics module, or nullptr.
    static Simulation* find();

    explicit Simulation(const PhysicsWorld::Settings& settings);
    ~Simulation() override;
    Simulation(const Simulation&) = delete;
    Simulation& operator=(const Simulation&) = delete;

    // ---- Settings ----
    void applySettings(const PhysicsWorld::Settings& settings);
    PhysicsWorld::Settings settings;

    // ---- Bodies ----
    BodyState* ensureBody(RigidBody& rigid);
    void enableBody(RigidBody& rigid);
    void disableBody(RigidBody& rigid);
    /// `reattach`: the body's colliders move to the next body up (not while objects are being deleted).
    void destroyBody(RigidBody& rigid, bool reattach = true);
    void applyBodySettings(BodyState& state);
    void applyMass(BodyState& state);
    /// Moves the body to its object when code moved the object since the body last matched it.
    void syncBody(BodyState& state);
    /// A static body that appeared or was moved by code: sleeping bodies it now overlaps wake up, or
    /// Box2D would never look at the pair (it only updates pairs with a moving, awake body).
    void wakeOverlapping(b2Body* body);

    // ---- Colliders ----
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    void rebuildCollider(Collider& collider);

    // ---- Joints ----
    void addJoint(PhysicsJoint& joint);
    void removeJoint(PhysicsJoint& joint);
    void rebuildJoint(PhysicsJoint& joint);
    void refreshJoint(JointState& state);

    // ---- Filtering ----
    /// The project whose layer matrix filters contacts (looked up once an engine exists).
    const Project* project();
    bool layersCollide(int a, int b) const;
    void ignoreLayers(int a, int b, bool ignore);
    bool layersIgnored(int a, int b) const;
    void clearLayerExemptions();
    void ignorePair(Collider& a, Collider& b, bool ignore);
    bool pairIgnored(const Collider& a, const Collider& b) const;
    void forgetPairs(Collider& collider);

    // ---- Step ----
    void step(float seconds);

    int bodyCount() const;
    int touchingPairCount() const;
    /// 1 / the length of the last step (for joint reaction forces).
    float lastInverseStep = 50.0f;

    // ---- Box2D callbacks (record only) ----
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

private:
    struct Pair {
        enum class State { New, Touching, Ending, Gone };
        b2Contact* contact = nullptr;
        Handle<Collider> a, b;
        bool trigger = false;
        State state = State::New;
        Vec2 velocityA, velocityB;  // of a's and b's bodies at the first point, as the contact began
    };
    enum class Phase { Begin, Stay, End };

    BodyState* makeBodyState(RigidBody* rigid, SceneObject& object, RigidBodyType type, bool enabled);
    void eraseBodyState(BodyState* state);
    void attach(ColliderState& state);
    void detach(ColliderState& state);
    void buildFixtures(ColliderState& state);
    void destroyFixtures(ColliderState& state);
    void refilter(ColliderState& state);
    bool buildJoint(JointState& state);
    void dropJoint(JointState& state);
    void retryJoints();
    void checkColliders();
    void prepareBodies(float seconds);
    void writeBack();
    void findBrokenJoints(float seconds);
    void dispatch();
    void deliver(Pair& pair, Phase phase);

    b2World world_;
    b2Body* ground_ = nullptr;  // the world's fixed point for joints without a connected body
    const Project* project_ = nullptr;
    std::array<std::uint32_t, Project::kLayerCount> ignoredLayers_{};
    std::vector<std::pair<int, int>> ignoredPairs_;  // instance ids, smaller first

    std::vector<std::unique_ptr<BodyState>> bodies_;  // parents before children once sorted
    std::vector<std::unique_ptr<ColliderState>> colliders_;
    std::vector<std::unique_ptr<JointState>> joints_;
    bool orderDirty_ = false;
    bool buildingJoint_ = false;
    bool findPairs_ = false;  // filtering changed: look for pairs switched back on before the next step

    std::vector<Pair> pairs_;
    std::vector<Handle<PhysicsJoint>> broken_;
    ShapeList scratch_;
};

/// Logs once per run that a physics component met an engine without a physics module.
void warnNoPhysicsModule(const Component& component);

}  // namespace physics
}  // namespace engine
