#include "combat/PlayerMovement.h"

#include "combat/CombatLinks.h"
#include "combat/HealthScript.h"
#include "combat/MovementScript.h"
#include "engine/SceneObject.h"
#include "engine/TypeRegistry.h"

engine::InstanceSlot<PlayerMovement> PlayerMovement::Instance;

namespace {

const engine::ComponentType<PlayerMovement> registration("PlayerMovement", [](auto& t) {
    t.field("movement", &PlayerMovement::movement)
        .op("resetDameHealth", &PlayerMovement::resetDameHealth)
        .op("revivePlayer", &PlayerMovement::revivePlayer);
});

}  // namespace

void PlayerMovement::onCreate() { Instance.claimLast(this); }

void PlayerMovement::onStart() {
    Instance.claimLast(this);
    healthPlayer = object().getComponent<HealthScript>();
    if (!movement) movement = object().getComponent<MovementScript>();
}

void PlayerMovement::onUpdate() {
    if (MovementScript* m = movement.get())
        m->setHV(combatlinks::axis("Horizontal"), combatlinks::axis("Vertical"));
}

int PlayerMovement::perHealthLeft() const {
    const HealthScript* health = healthPlayer.get();
    return health ? health->perHealthLeft() : 0;
}

void PlayerMovement::resetDameHealth() {
    if (HealthScript* health = healthPlayer.get()) health->resetDame();
}

void PlayerMovement::revivePlayer() {
    if (HealthScript* health = healthPlayer.get()) health->RevivePlayer();
}
