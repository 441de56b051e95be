#include "combat/PlayerMovement.h"

#include "combat/MovementScript.h"
#include "engine/core/TypeRegistry.h"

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
    HumanSteering::onStart();
}
