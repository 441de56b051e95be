// The collider's material settings and scene fields; the simulated side is in PhysicsWorld.cpp.
#include "engine/physics/Collider.h"

#include "engine/core/TypeRegistry.h"

#include <cmath>

namespace engine {

namespace {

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
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    shapeChanged();
}

void Collider::setFriction(float friction) {
    if (!(friction >= 0.0f) || !std::isfinite(friction)) return;
    friction_ = friction;
    materialChanged();
}

void Collider::setBounciness(float bounciness) {
    if (!std::isfinite(bounciness)) return;
    bounciness_ = bounciness < 0.0f ? 0.0f : (bounciness > 1.0f ? 1.0f : bounciness);
    materialChanged();
}

void Collider::setDensity(float kilogramsPerSquareMetre) {
    if (!(kilogramsPerSquareMetre >= 0.0f) || !std::isfinite(kilogramsPerSquareMetre)) return;
    density_ = kilogramsPerSquareMetre;
    materialChanged();
}

}  // namespace engine
