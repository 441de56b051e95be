/*
 * Answers a contact with a tagged object by adding a force to its own body; without a body the
 * contact has no effect.
 */
#include "combat/BodyScript.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"

namespace {

const engine::ComponentType<BodyScript> registration("BodyScript", [](auto& t) {
    t.field("nameTag", &BodyScript::nameTag).field("power", &BodyScript::power);
});

}  // namespace

void BodyScript::onStart() { rg2d = object().getComponent<engine::RigidBody>(); }

void BodyScript::onContactBegin(const engine::Contact& contact) {
    // The point count is checked because the direction below reads `points[0]`.
    if (!contact.otherObject || contact.pointCount < 1 || !contact.otherObject->compareTag(nameTag)) return;
    // Normalised, so `power` alone sets the size of the force.
    const engine::Vec2 d =
        (contact.otherObject->transform().position().xy() - contact.points[0]).normalized();
    if (engine::RigidBody* body = rg2d.get()) body->addForce(d * power);
}
