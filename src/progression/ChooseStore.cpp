/*
 * Closes the chooser or swaps it for a store panel: each handler plays its sound and hides its own
 * object, and the two store handlers then show the panel chosen.
 */
#include "progression/ChooseStore.h"

#include "core/ProgressionPorts.h"
#include "engine/core/TypeRegistry.h"
#include "progression/TapSound.h"

namespace {
const engine::ComponentType<ChooseStore> registration("ChooseStore", [](auto& t) {
    t.field("CoinsStore", &ChooseStore::CoinsStore)
        .field("BoosterStore", &ChooseStore::BoosterStore)
        .op("OnBackBtn", &ChooseStore::OnBackBtn)
        .op("OnCoinsStore", &ChooseStore::OnCoinsStore)
        .op("OnBoosterStore", &ChooseStore::OnBoosterStore);
});
}  // namespace

void ChooseStore::OnBackBtn() {
    progressionlinks::playSound(GameSound::Back);
    object().setActive(false);
}

void ChooseStore::OnCoinsStore() {
    TapSound::play();
    object().setActive(false);
    // With no panel set, the chooser still closes and nothing opens in its place.
    if (CoinsStore) CoinsStore->setActive(true);
}

void ChooseStore::OnBoosterStore() {
    TapSound::play();
    object().setActive(false);
    if (BoosterStore) BoosterStore->setActive(true);
}
