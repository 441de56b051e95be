/*
 * Handles the two buttons of the no-lives message. Each plays its sound and hides the object this
 * component sits on; buying then shows the next pop-up, if one is set.
 */
#include "progression/NoLifePopup.h"

#include "core/ProgressionPorts.h"
#include "engine/core/TypeRegistry.h"
#include "progression/TapSound.h"

namespace {
const engine::ComponentType<NoLifePopup> registration("NoLifePopup", [](auto& t) {
    t.field("BuyLifePopup", &NoLifePopup::BuyLifePopup)
        .op("OnBackBtn", &NoLifePopup::OnBackBtn)
        .op("OnBuyBtn", &NoLifePopup::OnBuyBtn);
});
}  // namespace

void NoLifePopup::OnBackBtn() {
    progressionlinks::playSound(GameSound::Back);
    object().setActive(false);
}

void NoLifePopup::OnBuyBtn() {
    TapSound::play();
    object().setActive(false);
    if (BuyLifePopup) BuyLifePopup->setActive(true);
}
