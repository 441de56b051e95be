/*
 * Switches its own object off once its particles have stopped. The particle system is looked up on
 * enable unless already set, and cleared on disable so old particles do not linger.
 */
#include "match/HitControl.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"

namespace {
const engine::ComponentType<HitControl> registration("HitControl",
                                                     [](auto& t) { t.field("pars", &HitControl::pars); });
}  // namespace

void HitControl::onEnable() {
    if (!pars) pars = object().getComponentInChildren<engine::ParticleSystem>(true);
}

void HitControl::onUpdate() {
    if (pars && pars->isStopped()) object().setActive(false);
}

void HitControl::onDisable() {
    if (pars) pars->clear();
}
