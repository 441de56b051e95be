// The rigid body's settings and its scene fields; the simulated side is in PhysicsWorld.cpp.
#include "engine/physics/RigidBody.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"

#include <cmath>

namespace engine {

namespace {

const bool typesRegistered = [] {
    registerEnum<RigidBodyType>({{"Dynamic", RigidBodyType::Dynamic},
                                 {"Kinematic", RigidBodyType::Kinematic},
                                 {"Static", RigidBodyType::Static}});
    return true;
}();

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
    if (!(kilogramSquareMetres >= 0.0f) || !std::isfinite(kilogramSquareMetres)) {
        log::warning("Inertia {} of \"{}\" refused: it must be 0 or more", kilogramSquareMetres,
                     object().name());
        return;
    }
    inertia_ = kilogramSquareMetres;
    massChanged();
}

void RigidBody::resetInertia() {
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

}  // namespace engine
