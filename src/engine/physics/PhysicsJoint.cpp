// The joints' settings and scene fields; the simulated side is in PhysicsWorld.cpp.
#include "engine/physics/PhysicsJoint.h"

#include "engine/physics/PhysicsGeometry.h"
#include "engine/physics/RigidBody.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"

#include <cmath>

namespace engine {

namespace {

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
    if (std::isnan(newtons) || newtons < 0.0f) return;
    breakForce_ = newtons;
}

RigidBody* PhysicsJoint::attachedBody() const { return object().getComponent<RigidBody>(); }

}  // namespace engine
