// The joints: their settings and scene fields, and their simulated side (through internal/Simulation.h).
#include "engine/physics/PhysicsJoint.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/PhysicsGeometry.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/internal/Simulation.h"

#include <cmath>

namespace engine {

using physics::fromB2;
using physics::Simulation;
using physics::warnNoPhysicsModule;

namespace {

// Fields are bound to the setters, so a value from a scene passes the same checks as one set by
// code. Without a simulated record the rebuild inside a setter does nothing, so setting several
// fields in a row costs no repeated builds.
const ComponentType<PhysicsJoint> registration("PhysicsJoint", [](auto& t) {
    t.property("connectedBody", &PhysicsJoint::setConnectedBody)
        .property("anchor", &PhysicsJoint::setAnchor)
        .property("connectedAnchor", &PhysicsJoint::setConnectedAnchor)
        .property("autoConfigureConnectedAnchor", &PhysicsJoint::setAutoConfigureConnectedAnchor)
        .property("enableCollision", &PhysicsJoint::setEnableCollision)
        .property("breakForce", &PhysicsJoint::setBreakForce);
});

using physics::finite;

}  // namespace

RigidBody* PhysicsJoint::connectedBody() const { return connectedBody_.get(); }

void PhysicsJoint::setConnectedBody(Handle<RigidBody> body) {
    connectedBody_ = body;
    rebuild();
}

void PhysicsJoint::setAnchor(Vec2 anchor) {
    // A non-finite anchor leaves both the old value and the built constraint as they were.
    if (!finite(anchor)) return;
    anchor_ = anchor;
    rebuild();
}

Vec2 PhysicsJoint::connectedAnchor() const { return connectedAnchor_; }

void PhysicsJoint::setConnectedAnchor(Vec2 anchor) {
    if (!finite(anchor)) return;
    connectedAnchor_ = anchor;
    rebuild();
}

void PhysicsJoint::setAutoConfigureConnectedAnchor(bool automatic) {
    autoConfigureConnectedAnchor_ = automatic;
    rebuild();
}

void PhysicsJoint::setEnableCollision(bool collide) {
    enableCollision_ = collide;
    rebuild();
}

void PhysicsJoint::setBreakForce(float newtons) {
    // Infinity passes and means unbreakable; 0 passes too. No rebuild follows, because the
    // threshold is compared after each step and is not a setting of the constraint.
    if (std::isnan(newtons) || newtons < 0.0f) return;
    breakForce_ = newtons;
}

RigidBody* PhysicsJoint::attachedBody() const { return object().getComponent<RigidBody>(); }

// ---- Joints: the simulated side -------------------------------------------------------------------

PhysicsJoint::~PhysicsJoint() {
    // The derived joint is already destroyed at this point, so whatever removeJoint does with it
    // must not depend on the derived class's members or overrides.
    if (simulation_ && state_) simulation_->removeJoint(*this);
}

void PhysicsJoint::onEnable() {
    // Looked up once and then kept; a joint enabled before the module exists tries again the next
    // time it is enabled.
    if (!simulation_) simulation_ = Simulation::find();
    if (!simulation_) {
        warnNoPhysicsModule(*this);
        return;
    }
    simulation_->addJoint(*this);
    // Only a warning: the joint has been registered all the same.
    if (!attachedBody())
        log::warning("The joint on \"{}\" needs a rigid body on its object", object().name());
}

void PhysicsJoint::onDisable() {
    if (simulation_) simulation_->removeJoint(*this);
}

void PhysicsJoint::onDestroy() {
    if (simulation_) simulation_->removeJoint(*this);
}

void PhysicsJoint::rebuild() {
    // With no record there is nothing to rebuild; the new setting is just stored and read when the
    // joint is next built.
    if (simulation_ && state_) simulation_->rebuildJoint(*this);
}

void PhysicsJoint::refresh() {
    if (simulation_ && state_) simulation_->refreshJoint(*state_);
}

bool PhysicsJoint::isSimulated() const {
    // A record may exist without a constraint, so both are tested. Box2D reports a joint as
    // enabled only while both of its bodies are enabled, so hiding either object makes this false.
    return state_ && state_->constraint && state_->constraint->IsEnabled();
}

Vec2 PhysicsJoint::reactionForce() const {
    if (!isSimulated()) return {};
    // Box2D stores the impulse of the step and multiplies it by the inverse step: an impulse of
    // 0.5 N·s at 60 steps per second is 30 N on B, returned here as -30 N.
    return -fromB2(state_->constraint->GetReactionForce(simulation_->lastInverseStep));  // Box2D's is on B
}

float PhysicsJoint::reactionTorque() const {
    if (!isSimulated()) return 0.0f;
    return -state_->constraint->GetReactionTorque(simulation_->lastInverseStep);
}

}  // namespace engine
