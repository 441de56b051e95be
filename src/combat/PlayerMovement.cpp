/*
 * Registers the first player's steering component by name and keeps a process-wide slot for its
 * current instance, claimed at creation and again at start.
 */
#include "combat/PlayerMovement.h"

#include "combat/MovementScript.h"
#include "core/CoreState.h"
#include "engine/core/TypeRegistry.h"

engine::InstanceSlot<PlayerMovement> PlayerMovement::Instance;

namespace {
// Its row in the table of process-wide state (core/CoreState.h).
CoreState::StartValue resetInstance{"PlayerMovement::Instance", PlayerMovement::Instance};

const engine::ComponentType<PlayerMovement> registration("PlayerMovement", [](auto& t) {
    t.field("movement", &PlayerMovement::movement)
        .op("resetDameHealth", &PlayerMovement::resetDameHealth)
        .op("revivePlayer", &PlayerMovement::revivePlayer);
});

}  // namespace

void PlayerMovement::onCreate() { Instance.claimLast(this); }

// Claims before the base start runs, so whatever that start triggers already finds this instance
// in the slot.
void PlayerMovement::onStart() {
    Instance.claimLast(this);
    HumanSteering::onStart();
}
