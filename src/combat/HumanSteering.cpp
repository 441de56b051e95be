/*
 * Passes two named input axes to the fighter's MovementScript each frame and forwards health
 * queries, damage resets and revives to its HealthScript.
 */
#include "combat/HumanSteering.h"

#include "combat/CombatLinks.h"
#include "combat/HealthScript.h"
#include "combat/MovementScript.h"
#include "engine/core/SceneObject.h"

void HumanSteering::onStart() {
    healthPlayer = object().getComponent<HealthScript>();
    // A movement handle that is already set is kept.
    if (!movement) movement = object().getComponent<MovementScript>();
}

void HumanSteering::onUpdate() {
    if (MovementScript* m = movement.get())
        m->setHV(combatlinks::axis(horizontalAxis_), combatlinks::axis(verticalAxis_));
}

// Without a health component the answer is 0, the same as for a fighter with nothing left.
int HumanSteering::perHealthLeft() const {
    const HealthScript* health = healthPlayer.get();
    return health ? health->perHealthLeft() : 0;
}

void HumanSteering::resetDameHealth() {
    if (HealthScript* health = healthPlayer.get()) health->resetDame();
}

void HumanSteering::revivePlayer() {
    if (HealthScript* health = healthPlayer.get()) health->RevivePlayer();
}
