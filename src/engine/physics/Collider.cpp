// The collider: its material settings and scene fields, and its simulated side (through
// internal/Simulation.h).
#include "engine/physics/Collider.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/internal/Simulation.h"

#include <cmath>

namespace engine {

using physics::Simulation;
using physics::warnNoPhysicsModule;

namespace {

// Concrete colliders pull these properties in through inherits<Collider>(), so they are listed
// only here.
const ComponentType<Collider> registration("Collider", [](auto& t) {
    t.property("offset", &Collider::setOffset)
        .property("isTrigger", &Collider::setTrigger)
        .property("friction", &Collider::setFriction)
        .property("bounciness", &Collider::setBounciness)
        .property("density", &Collider::setDensity);
});

}  // namespace

void Collider::setOffset(Vec2 offset) {
    if (!std::isfinite(offset.x) || !std::isfinite(offset.y)) return;
    offset_ = offset;
    shapeChanged();
}

void Collider::setTrigger(bool trigger) {
    // An unchanged flag returns early and spares a rebuild of the shapes.
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    shapeChanged();
}

void Collider::setFriction(float friction) {
    // The negated comparison refuses NaN along with negative values; isfinite() also stops
    // infinity.
    if (!(friction >= 0.0f) || !std::isfinite(friction)) return;
    friction_ = friction;
    materialChanged();
}

void Collider::setBounciness(float bounciness) {
    if (!std::isfinite(bounciness)) return;
    // Out-of-range values are clamped, not refused as in setFriction(): 1.5 becomes 1 and -0.2
    // becomes 0.
    bounciness_ = bounciness < 0.0f ? 0.0f : (bounciness > 1.0f ? 1.0f : bounciness);
    materialChanged();
}

void Collider::setDensity(float kilogramsPerSquareMetre) {
    if (!(kilogramsPerSquareMetre >= 0.0f) || !std::isfinite(kilogramsPerSquareMetre)) return;
    density_ = kilogramsPerSquareMetre;
    materialChanged();
}

// ---- Collider: the simulated side -----------------------------------------------------------------

Collider::~Collider() {
    // The pointer is null if the collider never found a simulation. Pair exemptions are dropped
    // even when the simulated state is already gone.
    if (simulation_) {
        simulation_->forgetPairs(*this);
        if (state_) simulation_->removeCollider(*this);
    }
}

void Collider::onEnable() {
    // The pointer outlasts onDisable(), so enabling again needs no new lookup and onDestroy() can
    // still reach the simulation.
    if (!simulation_) simulation_ = Simulation::find();
    if (simulation_)
        simulation_->addCollider(*this);
    else
        warnNoPhysicsModule(*this);
}

void Collider::onDisable() {
    if (simulation_) simulation_->removeCollider(*this);
}

// Unlike disabling, destroying also forgets the pair exemptions that name this collider.
void Collider::onDestroy() {
    if (!simulation_) return;
    simulation_->removeCollider(*this);
    simulation_->forgetPairs(*this);
}

void Collider::materialChanged() {
    if (!simulation_ || !state_ || !state_->body) return;
    for (b2Fixture* f : state_->fixtures) {
        f->SetFriction(friction_);
        f->SetRestitution(bounciness_);
        // A trigger gets density 0 so that it adds no mass to its body.
        f->SetDensity(isTrigger_ ? 0.0f : density_);
    }
    // Box2D does not recompute a body's mass in SetDensity(), so this must follow once the loop
    // has updated the fixtures.
    simulation_->applyMass(*state_->body);
}

// Outside the simulation there is nothing to rebuild, and the setters have changed only the
// fields.
void Collider::shapeChanged() {
    if (simulation_ && state_) simulation_->rebuildCollider(*this);
}

// `rigid` is null for a static body that the collider forms by itself.
RigidBody* Collider::attachedBody() const { return state_ && state_->body ? state_->body->rigid : nullptr; }

bool Collider::isSimulated() const { return state_ && state_->body && state_->body->body->IsEnabled(); }

}  // namespace engine
