#pragma once
// The base of the joints (FixedJoint, HingeJoint): a constraint between the rigid body on its own
// object and a connected body (or, with none, a fixed point of the world). The joint is built when
// the component is enabled, from the bodies' poses at that moment, and removed when it is disabled;
// enabling it again rebuilds it with its settings. After each physics step a joint whose reaction
// force exceeds its break force is broken: the engine removes the component at once, so handles to
// it read as empty. Anchors are in the objects' local space (scaled with them), metres.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

#include <limits>

namespace engine {

class RigidBody;

namespace physics {
class Simulation;
struct JointState;
}  // namespace physics

class PhysicsJoint : public Component {
public:
    ~PhysicsJoint() override;

    /// The other body, or nullptr: then the joint holds its body to the world.
    RigidBody* connectedBody() const;
    /// Rebuilds the joint (if enabled) with the new partner.
    void setConnectedBody(Handle<RigidBody> body);
    /// Where the joint holds, in its own object's local space.
    Vec2 anchor() const { return anchor_; }
    void setAnchor(Vec2 anchor);
    /// Where the joint holds on the connected body, in the connected object's local space (world
    /// space without a connected body). With autoConfigureConnectedAnchor it is computed from the
    /// anchor whenever the joint is built.
    Vec2 connectedAnchor() const;
    void setConnectedAnchor(Vec2 anchor);
    bool autoConfigureConnectedAnchor() const { return autoConfigureConnectedAnchor_; }
    void setAutoConfigureConnectedAnchor(bool automatic);
    /// Whether the two joined bodies still collide with each other (off by default).
    bool enableCollision() const { return enableCollision_; }
    void setEnableCollision(bool collide);
    /// Newtons; infinity (the default) never breaks. Checked after every physics step.
    float breakForce() const { return breakForce_; }
    void setBreakForce(float newtons);

    /// The rigid body on the joint's own object (nullptr without one: the joint then does nothing).
    RigidBody* attachedBody() const;
    /// True while the constraint is in the simulation.
    bool isSimulated() const;
    /// The force (newtons) the joint applied to its own body in the last step.
    Vec2 reactionForce() const;
    /// The torque (newton-metres) the joint applied to its own body in the last step.
    float reactionTorque() const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

protected:
    PhysicsJoint() = default;
    /// Rebuilds the constraint (when it is in the simulation) after a change of its settings.
    void rebuild();
    /// Pushes settings that need no rebuild (stiffness, limits) to the built constraint.
    void refresh();
    /// The simulated constraint's record (engine use), or nullptr.
    physics::JointState* jointState() const { return state_; }

private:
    friend class physics::Simulation;

    physics::Simulation* simulation_ = nullptr;
    physics::JointState* state_ = nullptr;

    Handle<RigidBody> connectedBody_;
    Vec2 anchor_;
    Vec2 connectedAnchor_;
    bool autoConfigureConnectedAnchor_ = true;
    bool enableCollision_ = false;
    float breakForce_ = std::numeric_limits<float>::infinity();
};

}  // namespace engine
