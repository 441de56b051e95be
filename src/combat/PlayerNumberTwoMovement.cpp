/*
 * Gives the second human player a component and instance slot of its own, separate from
 * PlayerMovement's, so both players can be current at once.
 */
#include "combat/PlayerNumberTwoMovement.h"

#include "combat/MovementScript.h"
#include "core/CoreState.h"
#include "engine/core/TypeRegistry.h"

engine::InstanceSlot<PlayerNumberTwoMovement> PlayerNumberTwoMovement::Instance;

namespace {
// Its row in the table of process-wide state (core/CoreState.h).
CoreState::StartValue resetInstance{"PlayerNumberTwoMovement::Instance", PlayerNumberTwoMovement::Instance};

const engine::ComponentType<PlayerNumberTwoMovement> registration("PlayerNumberTwoMovement", [](auto& t) {
    t.field("movement", &PlayerNumberTwoMovement::movement)
        .op("resetDameHealth", &PlayerNumberTwoMovement::resetDameHealth)
        .op("revivePlayer", &PlayerNumberTwoMovement::revivePlayer);
});

}  // namespace

void PlayerNumberTwoMovement::onCreate() { Instance.claimLast(this); }

// The second claim makes the instance that starts last the current one, even if another was
// created after it; the base start follows.
void PlayerNumberTwoMovement::onStart() {
    Instance.claimLast(this);
    HumanSteering::onStart();
}
