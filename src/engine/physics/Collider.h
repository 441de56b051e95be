#pragma once
// The base of every collider: a shape that touches other shapes. A collider belongs to the rigid body
// on its object or, failing that, the nearest one up the hierarchy (placed by its pose relative to
// that body); with no body above it, it forms a static body of its own that follows its object.
// It takes its object's layer; touching is filtered by the project's layer matrix and the
// PhysicsWorld exemptions. A trigger senses overlaps (trigger hooks) but pushes nothing and adds no
// mass. Units: metres (in the object's local space, scaled with it), kilograms per square metre.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RigidBody;

namespace physics {
class Simulation;
struct ColliderState;
struct ShapeList;
}  // namespace physics

class Collider : public Component {
public:
    ~Collider() override;

    /// Centre of the shape in the object's local space, metres.
    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 offset);
    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool trigger);
    /// Friction coefficient (0 = ice, about 1 = rubber); pairs use the square root of the product.
    float friction() const { return friction_; }
    void setFriction(float friction);
    /// Restitution 0..1 (1 = no energy lost); pairs use the larger one.
    float bounciness() const { return bounciness_; }
    void setBounciness(float bounciness);
    /// Kilograms per square metre; gives the body its mass when it uses automatic mass, and always
    /// its centre of mass and inertia.
    float density() const { return density_; }
    void setDensity(float kilogramsPerSquareMetre);

    /// The body this collider moves with, or nullptr when it is static on its own or not in the simulation.
    RigidBody* attachedBody() const;
    /// True while the collider is in the simulation.
    bool isSimulated() const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

protected:
    Collider() = default;
    /// Subclasses call this after any change of their shape.
    void shapeChanged();
    /// Appends the convex pieces of the shape, in the object's local space (offset included).
    virtual void appendShapes(physics::ShapeList& out) const = 0;

private:
    friend class physics::Simulation;
    /// Friction, bounciness or density changed: updated in place, touching pairs go on touching.
    void materialChanged();

    physics::Simulation* simulation_ = nullptr;
    physics::ColliderState* state_ = nullptr;  // while in the simulation

    Vec2 offset_;
    bool isTrigger_ = false;
    float friction_ = 0.4f;
    float bounciness_ = 0.0f;
    float density_ = 1.0f;
    int ignoredPairs_ = 0;  // pair exemptions that name this collider (a quick test for the filter)
};

}  // namespace engine
