/*
 * Keeps the coin label equal to the stored balance by polling it, so code that changes the balance
 * need not notify the label.
 */
#include "progression/SelectModeScript.h"

#include "core/CoinManager.h"
#include "core/CoreState.h"
#include "core/ShownNumber.h"
#include "engine/core/TypeRegistry.h"

engine::InstanceSlot<SelectModeScript> SelectModeScript::Instance;

namespace {
// Its row in the table of process-wide state (core/CoreState.h).
CoreState::StartValue resetInstance{"SelectModeScript::Instance", SelectModeScript::Instance};

const engine::ComponentType<SelectModeScript> registration("SelectModeScript", [](auto& t) {
    t.field("txtCoin", &SelectModeScript::txtCoin);
});
}  // namespace

void SelectModeScript::onStart() {
    Instance.claimLast(this);
    refresh();
}

void SelectModeScript::onUpdate() { refresh(); }

void SelectModeScript::onDestroy() { Instance.release(this); }

void SelectModeScript::refresh() {
    // Must come first: it loads the balance into CoinManager::coin, which the next line shows.
    CoinManager::GetCoin();
    if (txtCoin) showNumber(*txtCoin, CoinManager::coin);
}
