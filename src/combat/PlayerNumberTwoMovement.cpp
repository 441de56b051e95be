#include "combat/PlayerNumberTwoMovement.h"

#include "combat/CombatLinks.h"
#include "combat/HealthScript.h"
#include "combat/MovementScript.h"
#include "engine/SceneObject.h"
#include "engine/TypeRegistry.h"

engine::InstanceSlot<PlayerNumberTwoMovement> PlayerNumberTwoMovement::Instance;

namespace {

const engine::ComponentType<PlayerNumberTwoMovement> registration("PlayerNumberTwoMovement", [](auto& t) {
    t.field("movement", &PlayerNumberTwoMovement::movement)
        .op("resetDameHealth", &PlayerNumberTwoMovement::resetDameHealth)
        .op("revivePlayer", &PlayerNumberTwoMovement::revivePlayer);
});

}  // namespace

void PlayerNumberTwoMovement::onCreate() { Instance.claimLast(this); }

void PlayerNumberTwoMovement::onStart() {
    Instance.claimLast(this);
    healthPlayer = object().getComponent<HealthScript>();
    if (!movement) movement = object().getComponent<MovementScript>();
}

void PlayerNumberTwoMovement::onUpdate() {
    if (MovementScript* m = movement.get())
        m->setHV(combatlinks::axis("Horizontal2"), combatlinks::axis("Vertical2"));
}

int PlayerNumberTwoMovement::perHealthLeft() const {
    const HealthScript* health = healthPlayer.get();
    return health ? health->perHealthLeft() : 0;
}

void PlayerNumberTwoMovement::resetDameHealth() {
    if (HealthScript* health = healthPlayer.get()) health->resetDame();
}

void PlayerNumberTwoMovement::revivePlayer() {
    if (HealthScript* health = healthPlayer.get()) health->RevivePlayer();
}
