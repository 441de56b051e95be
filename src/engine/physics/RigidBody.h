#pragma once
// A rigid body: its object, and every collider on it or below it that has no body of its own, move
// as one body in the physics simulation. The body follows its object: it leaves the simulation while
// the object is hidden (or the component switched off) and comes back, at rest, where its object is.
// Code that moves the object (or a parent) moves the body there before the next step, keeping its
// velocity. Units: metres, kilograms, seconds, newtons; angles in degrees, angular velocity in
// degrees per second. Needs a PhysicsWorld module.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

namespace physics {
class Simulation;
struct BodyState;
}  // namespace physics

enum class RigidBodyType {
    Dynamic,    // moved by forces, gravity and contacts
    Kinematic,  // moved only by its velocity and by code; pushes dynamic bodies, is never pushed
    Static,     // does not move by itself
};

class RigidBody : public Component {
public:
    RigidBody() = default;
    ~RigidBody() override;

    // ---- Settings (scene fields) ----
    RigidBodyType bodyType() const { return type_; }
    void setBodyType(RigidBodyType type);
    /// Mass in kg: the set value, or with useAutoMass the colliders' density × area.
    float mass() const;
    /// Kilograms, above 0 (other values are refused and logged).
    void setMass(float kilograms);
    bool useAutoMass() const { return useAutoMass_; }
    void setUseAutoMass(bool automatic);
    /// Rotational inertia about the centre of mass in kg·m²: computed from the colliders (scaled with
    /// the set mass) unless set with setInertia.
    float inertia() const;
    /// Overrides the computed inertia (kg·m², 0 or more; 0 stops rotation by forces).
    void setInertia(float kilogramSquareMetres);
    /// Goes back to the inertia computed from the colliders.
    void resetInertia();
    float gravityScale() const { return gravityScale_; }
    /// Factor of the world's gravity for this body (negative pulls the other way).
    void setGravityScale(float scale);
    float linearDamping() const { return linearDamping_; }
    /// Per second, 0 or more: how fast velocity fades without contacts.
    void setLinearDamping(float perSecond);
    float angularDamping() const { return angularDamping_; }
    void setAngularDamping(float perSecond);
    bool continuous() const { return continuous_; }
    /// Continuous collision detection against other moving bodies too (static ones always are), so
    /// fast bodies do not pass through thin ones.
    void setContinuous(bool continuous);
    bool fixedRotation() const { return fixedRotation_; }
    void setFixedRotation(bool fixed);

    // ---- State ----
    /// True while the body takes part in the simulation.
    bool isSimulated() const;
    /// World position of the body's origin (its object's position), metres.
    Vec2 position() const;
    /// World rotation in degrees (counter-clockwise, not wrapped).
    float rotation() const;
    /// World centre of mass, metres.
    Vec2 worldCenterOfMass() const;
    /// Metres per second.
    Vec2 velocity() const;
    void setVelocity(Vec2 metresPerSecond);
    /// Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);
    /// Moves the body to a world position during the next step (a kinematic body sweeps there,
    /// pushing what is in the way; other bodies are placed there before the step).
    void movePosition(Vec2 position);
    /// Turns the body to a world rotation in degrees during the next step (as movePosition).
    void moveRotation(float degrees);

    /// Adds a force in newtons at the centre of mass, for the next physics step only.
    void addForce(Vec2 newtons);
    /// Adds a force in newtons at a world point (metres), for the next physics step only.
    void addForceAtPosition(Vec2 newtons, Vec2 worldPoint);
    /// Adds a torque in newton-metres (counter-clockwise), for the next physics step only.
    void addTorque(float newtonMetres);

    /// True when the simulation has put the body to rest (it wakes on contact, force or move).
    bool isSleeping() const;
    void wakeUp();
    void sleep();

    // ---- Hooks ----
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class physics::Simulation;

    void applySettings();
    void massChanged();

    physics::Simulation* simulation_ = nullptr;
    physics::BodyState* state_ = nullptr;  // while registered with the simulation

    RigidBodyType type_ = RigidBodyType::Dynamic;
    float mass_ = 1.0f;
    bool useAutoMass_ = false;
    float inertia_ = -1.0f;  // below 0: computed from the colliders
    float gravityScale_ = 1.0f;
    float linearDamping_ = 0.0f;
    float angularDamping_ = 0.05f;
    bool continuous_ = false;
    bool fixedRotation_ = false;
    // Velocities given while the body is out of the simulation; used when it comes back.
    Vec2 restVelocity_;
    float restAngularVelocity_ = 0.0f;
};

}  // namespace engine
