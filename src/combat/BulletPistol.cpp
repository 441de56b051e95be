/*
 * Moves one pooled bullet while `shooted` is set. Firing sets position, angle and flag; switching
 * the object off clears the flag, so a bullet taken from the pool again stays still until it is
 * fired.
 */
#include "combat/BulletPistol.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"

#include <cmath>

namespace {
const engine::ComponentType<BulletPistol> registration("BulletPistol", [](auto& t) {
    t.field("moveSpeed", &BulletPistol::moveSpeed);
});
}  // namespace

void BulletPistol::SetOnStart(engine::Vec3 pos, engine::Vec2 direction) {
    object().transform().setPosition(pos);
    // Direction (0, 1) gives 90 degrees; only the angle counts, the vector's length does not
    // change the speed.
    object().transform().setRotation(std::atan2(direction.y, direction.x) * engine::kRadToDeg);
    shooted = true;
}

void BulletPistol::onUpdate() {
    if (!shooted) return;
    engine::Transform& t = object().transform();
    t.translate(t.right() * (moveSpeed * engine::timing().deltaTime()));
}

void BulletPistol::onDisable() { shooted = false; }

void BulletPistol::onTriggerBegin(const engine::TriggerContact& trigger) {
    if (trigger.otherObject && trigger.otherObject->compareTag("platform")) object().setActive(false);
}
