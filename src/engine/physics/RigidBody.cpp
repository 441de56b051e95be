// The rigid body: its settings and scene fields, and its simulated side (through internal/Simulation.h).
#include "engine/physics/RigidBody.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/internal/Simulation.h"

#include <cmath>

namespace engine {

using physics::finite;
using physics::fromB2;
using physics::Simulation;
using physics::toB2;
using physics::warnNoPhysicsModule;

namespace {

// Stands above the component registration because statics in one file are initialised from top to
// bottom: the enum's names are registered before the bodyType field that uses them.
const bool typesRegistered = [] {
    registerEnum<RigidBodyType>({{"Dynamic", RigidBodyType::Dynamic},
                                 {"Kinematic", RigidBodyType::Kinematic},
                                 {"Static", RigidBodyType::Static}});
    return true;
}();

// All fields go through the setters. While the body is not registered they only store their
// values, and a velocity set then waits in the rest velocity until the body is simulated.
const ComponentType<RigidBody> registration("RigidBody", [](auto& t) {
    t.property("bodyType", &RigidBody::setBodyType)
        .property("mass", &RigidBody::setMass)
        .property("useAutoMass", &RigidBody::setUseAutoMass)
        .property("inertia", &RigidBody::setInertia)
        .property("gravityScale", &RigidBody::setGravityScale)
        .property("linearDamping", &RigidBody::setLinearDamping)
        .property("angularDamping", &RigidBody::setAngularDamping)
        .property("continuous", &RigidBody::setContinuous)
        .property("fixedRotation", &RigidBody::setFixedRotation)
        .property("velocity", &RigidBody::setVelocity)
        .property("angularVelocity", &RigidBody::setAngularVelocity);
});

}  // namespace

void RigidBody::setBodyType(RigidBodyType type) {
    type_ = type;
    applySettings();
}

void RigidBody::setMass(float kilograms) {
    // Written as a negated comparison so that NaN, which fails every comparison, is refused along
    // with 0 and negative values.
    if (!(kilograms > 0.0f) || !std::isfinite(kilograms)) {
        log::warning("Mass {} of \"{}\" refused: it must be above 0", kilograms, object().name());
        return;
    }
    mass_ = kilograms;
    massChanged();
}

void RigidBody::setUseAutoMass(bool automatic) {
    useAutoMass_ = automatic;
    massChanged();
}

void RigidBody::setInertia(float kilogramSquareMetres) {
    // The same NaN-proof form, but 0 is allowed here, unlike for the mass.
    if (!(kilogramSquareMetres >= 0.0f) || !std::isfinite(kilogramSquareMetres)) {
        log::warning("Inertia {} of \"{}\" refused: it must be 0 or more", kilogramSquareMetres,
                     object().name());
        return;
    }
    inertia_ = kilogramSquareMetres;
    massChanged();
}

void RigidBody::resetInertia() {
    // A negative value marks the inertia as computed. setInertia refuses negatives, so the mark
    // cannot be mistaken for a set value.
    inertia_ = -1.0f;
    massChanged();
}

void RigidBody::setGravityScale(float scale) {
    if (!std::isfinite(scale)) return;
    gravityScale_ = scale;
    applySettings();
}

void RigidBody::setLinearDamping(float perSecond) {
    if (!(perSecond >= 0.0f) || !std::isfinite(perSecond)) return;
    linearDamping_ = perSecond;
    applySettings();
}

void RigidBody::setAngularDamping(float perSecond) {
    if (!(perSecond >= 0.0f) || !std::isfinite(perSecond)) return;
    angularDamping_ = perSecond;
    applySettings();
}

void RigidBody::setContinuous(bool continuous) {
    continuous_ = continuous;
    applySettings();
}

void RigidBody::setFixedRotation(bool fixed) {
    fixedRotation_ = fixed;
    applySettings();
}

// ---- RigidBody: the simulated side ----------------------------------------------------------------

RigidBody::~RigidBody() {
    // Only reached with a state when an object is deleted without hooks (shutdown): its colliders
    // are going too, so they are not moved anywhere.
    if (simulation_ && state_) simulation_->destroyBody(*this, false);
}

void RigidBody::onCreate() {
    simulation_ = Simulation::find();
    if (!simulation_) warnNoPhysicsModule(*this);
}

void RigidBody::onEnable() {
    // Looks again in case the module was added after onCreate. If there is still none, the body
    // stays unregistered without a second warning.
    if (!simulation_) simulation_ = Simulation::find();
    if (simulation_) simulation_->enableBody(*this);
}

void RigidBody::onDisable() {
    if (simulation_) simulation_->disableBody(*this);
}

void RigidBody::onDestroy() {
    // The usual end of a body: afterwards the destructor finds no state and has nothing left to
    // do.
    if (simulation_) simulation_->destroyBody(*this);
}

void RigidBody::applySettings() {
    if (state_) {
        simulation_->applyBodySettings(*state_);
        // Must come after the settings: Box2D recomputes mass from the fixtures when a body's type
        // or fixed rotation changes, which would overwrite a mass or inertia set by hand.
        simulation_->applyMass(*state_);
    }
}

void RigidBody::massChanged() {
    if (state_) simulation_->applyMass(*state_);
}

// A registered body can be disabled, so having a state is not enough.
bool RigidBody::isSimulated() const { return state_ && state_->body->IsEnabled(); }

float RigidBody::mass() const {
    // Box2D keeps a real mass for dynamic bodies only; for the other types the configured value is
    // reported.
    if (state_ && state_->body->GetType() == b2_dynamicBody) return state_->body->GetMass();
    return mass_;
}

float RigidBody::inertia() const {
    if (state_ && state_->body->GetType() == b2_dynamicBody) {
        b2Body* b = state_->body;
        b2Vec2 c = b->GetLocalCenter();
        // Box2D gives the inertia about the body's origin, so the parallel axis term is taken off
        // to get it about the centre of mass. With mass 2, centre (0.5, 0) and 1.5 about the
        // origin, the result is 1.5 - 2 × 0.25 = 1. The lower bound absorbs rounding just below 0.
        return std::max(0.0f, b->GetInertia() - b->GetMass() * b2Dot(c, c));
    }
    // A computed inertia is not known without a dynamic body, so the negative mark reads as 0.
    return inertia_ >= 0.0f ? inertia_ : 0.0f;
}

Vec2 RigidBody::position() const {
    // A differing stamp means the object was moved since the body was last matched to it. The
    // transform is then the current pose and the body's is out of date until the next sync.
    if (!state_ || object().transform().moveStamp() != state_->stamp) return transform().position().xy();
    return fromB2(state_->body->GetPosition());
}

float RigidBody::rotation() const {
    if (!state_ || object().transform().moveStamp() != state_->stamp) return transform().rotation();
    return state_->body->GetAngle() * kRadToDeg;
}

Vec2 RigidBody::worldCenterOfMass() const {
    if (!state_) return position();
    // Brings the body to its object first, so a move made by code since the last step shows in the
    // result.
    simulation_->syncBody(*state_);
    return fromB2(state_->body->GetWorldCenter());
}

Vec2 RigidBody::velocity() const {
    // A body that is registered but disabled also answers with the stored velocity, matching what
    // setVelocity writes in that case.
    if (!isSimulated()) return restVelocity_;
    return fromB2(state_->body->GetLinearVelocity());
}

void RigidBody::setVelocity(Vec2 v) {
    if (!finite(v)) {
        log::warning("Velocity of \"{}\" refused: not a number", object().name());
        return;
    }
    if (!isSimulated()) {
        restVelocity_ = v;
        return;
    }
    state_->body->SetLinearVelocity(toB2(v));
    // Box2D itself wakes a body only for a non-zero velocity; this wakes it for zero as well.
    if (state_->body->GetType() != b2_staticBody) state_->body->SetAwake(true);
}

float RigidBody::angularVelocity() const {
    if (!isSimulated()) return restAngularVelocity_;
    return state_->body->GetAngularVelocity() * kRadToDeg;
}

void RigidBody::setAngularVelocity(float degreesPerSecond) {
    if (!std::isfinite(degreesPerSecond)) return;
    if (!isSimulated()) {
        // Kept in degrees; the conversion to Box2D's radians happens only on the way to a live
        // body, where 180 becomes about 3.14.
        restAngularVelocity_ = degreesPerSecond;
        return;
    }
    state_->body->SetAngularVelocity(degreesPerSecond * kDegToRad);
    if (state_->body->GetType() != b2_staticBody) state_->body->SetAwake(true);
}

void RigidBody::movePosition(Vec2 target) {
    if (!finite(target) || !isSimulated()) return;
    // Only records the request for the next step; a second call before that step replaces the
    // target. Out of the simulation the call is dropped, not remembered as a velocity would be.
    state_->moveRequested = true;
    state_->moveTarget = target;
}

void RigidBody::moveRotation(float degrees) {
    if (!std::isfinite(degrees) || !isSimulated()) return;
    // Has its own flag, so a turn can be requested with or without a move.
    state_->turnRequested = true;
    state_->turnTarget = degrees * kDegToRad;
}

void RigidBody::addForce(Vec2 newtons) {
    if (!finite(newtons) || !isSimulated()) return;
    // The last argument wakes a sleeping body, which would otherwise ignore the force. Box2D
    // applies forces to dynamic bodies only.
    state_->body->ApplyForceToCenter(toB2(newtons), true);
}

void RigidBody::addForceAtPosition(Vec2 newtons, Vec2 worldPoint) {
    if (!finite(newtons) || !finite(worldPoint) || !isSimulated()) return;
    // The torque depends on the distance from the point to the centre of mass, so the body must be
    // at its object's pose first. 10 N upwards applied 2 m to the right of the centre adds 20 N·m;
    // an outdated pose would give another lever arm.
    simulation_->syncBody(*state_);
    state_->body->ApplyForce(toB2(newtons), toB2(worldPoint), true);
}

void RigidBody::addTorque(float newtonMetres) {
    if (!std::isfinite(newtonMetres) || !isSimulated()) return;
    state_->body->ApplyTorque(newtonMetres, true);
}

// A body out of the simulation counts as not sleeping.
bool RigidBody::isSleeping() const { return isSimulated() && !state_->body->IsAwake(); }

void RigidBody::wakeUp() {
    if (isSimulated()) state_->body->SetAwake(true);
}

void RigidBody::sleep() {
    // Box2D also clears the velocities and pending forces of a body put to sleep, so waking it
    // later does not resume its motion.
    if (isSimulated()) state_->body->SetAwake(false);
}

}  // namespace engine
