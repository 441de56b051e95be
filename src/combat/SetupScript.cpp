/*
 * Publishes the fighter's look, side and automatic-attack settings by field name so that a scene
 * can fill them; the component only carries values, which SwapColorOnHit reads during its own
 * set-up.
 */
#include "combat/SetupScript.h"

#include "engine/core/TypeRegistry.h"

namespace {

const engine::ComponentType<SetupScript> registration("SetupScript", [](auto& t) {
    t.field("colorNormal", &SetupScript::colorNormal)
        .field("colorHit", &SetupScript::colorHit)
        .field("coloHitA", &SetupScript::coloHitA)
        .field("nameLayer_body", &SetupScript::nameLayer_body)
        .field("timedelay", &SetupScript::timedelay)
        .field("fix_nameOfLayer", &SetupScript::fix_nameOfLayer)
        .field("autoAttack", &SetupScript::autoAttack)
        .field("ratioAttack", &SetupScript::ratioAttack);
});

}  // namespace
