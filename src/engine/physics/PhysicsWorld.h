#pragma once
// The 2D physics module: one simulated world for the running scene. Add it to the engine once
//
//     engine::PhysicsWorld::install(engine);
//
// and give objects a RigidBody, colliders (BoxCollider, CircleCollider, CapsuleCollider,
// PolygonCollider) and joints (FixedJoint, HingeJoint). Each physics step of the engine it moves
// code-moved bodies to their objects, steps the simulation, writes the bodies' poses back to their
// objects, calls the contact and trigger hooks and breaks overloaded joints (docs/physics.md).
// Units: metres, kilograms, seconds; angles in degrees.

#include "engine/core/Component.h"
#include "engine/core/EngineModule.h"
#include "engine/core/Math.h"

#include <memory>
#include <string_view>

namespace engine {

class Collider;
class Engine;

namespace physics {
class Simulation;
}

class PhysicsWorld final : public EngineModule {
public:
    struct Settings {
        Vec2 gravity{0.0f, -9.81f};  // metres per second squared
        int velocityIterations = 8;  // solver passes per step; more is stiffer and slower
        int positionIterations = 3;
    };

    /// `defaults` are the settings every scene starts with (a PhysicsSettings component overrides them).
    explicit PhysicsWorld(Settings defaults);
    PhysicsWorld() : PhysicsWorld(Settings{}) {}
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The physics module of the running engine, or nullptr.
    static PhysicsWorld* find();
    /// Adds a physics module to `engine` unless it has one; returns the engine's module.
    static PhysicsWorld& install(Engine& engine);
    static PhysicsWorld& install(Engine& engine, Settings defaults);

    // ---- World settings (the current scene's) ----
    Vec2 gravity() const;
    /// Metres per second squared; non-finite values are refused (logged).
    void setGravity(Vec2 gravity);
    int velocityIterations() const;
    int positionIterations() const;
    /// Both at least 1.
    void setIterations(int velocity, int position);
    const Settings& defaults() const { return defaults_; }

    // ---- Collision filtering ----
    /// Switches collisions between colliders on two layers (a == b: within one layer) off, or back
    /// to what the project's layer matrix says. Takes effect at the next step, also on touching pairs.
    void ignoreLayerCollision(int layerA, int layerB, bool ignore = true);
    /// The same by layer names; false (logged) when a name is not a declared layer.
    bool ignoreLayerCollision(std::string_view layerA, std::string_view layerB, bool ignore = true);
    bool layerCollisionIgnored(int layerA, int layerB) const;
    /// Whether colliders on these layers may touch now: the project matrix less the exemptions.
    bool layersCollide(int layerA, int layerB) const;
    /// Switches collisions between two given colliders off or on again. Forgotten when either is destroyed.
    void ignoreCollision(Collider& a, Collider& b, bool ignore = true);
    bool collisionIgnored(const Collider& a, const Collider& b) const;

    // ---- Statistics ----
    /// Bodies in the simulation (rigid bodies and the static bodies of colliders without one).
    int bodyCount() const;
    /// Collider pairs touching after the last step (triggers included).
    int touchingPairCount() const;

    // ---- Engine module ----
    void onPhysicsStep(float seconds) override;
    /// A new scene starts with the default settings and no layer exemptions.
    void onSceneUnloading() override;

    /// The simulation behind the module (engine use only).
    physics::Simulation& simulation() { return *simulation_; }

private:
    Settings defaults_;
    std::unique_ptr<physics::Simulation> simulation_;
};

/// A scene's own physics settings: while it is enabled, the world uses them instead of the module's
/// defaults (a new scene starts with the defaults again).
class PhysicsSettings : public Component {
public:
    Vec2 gravity{0.0f, -9.81f};  // metres per second squared
    int velocityIterations = 8;
    int positionIterations = 3;

    void onEnable() override;
};

}  // namespace engine
