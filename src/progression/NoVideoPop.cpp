/*
 * Swaps two pop-ups so that only one shows: enabling this message hides the linked one, and OK
 * shows it again before hiding the message.
 */
#include "progression/NoVideoPop.h"

#include "engine/core/TypeRegistry.h"

namespace {
const engine::ComponentType<NoVideoPop> registration("NoVideoPop", [](auto& t) {
    t.field("AddLifePopup", &NoVideoPop::AddLifePopup).op("okButtonPressed", &NoVideoPop::okButtonPressed);
});
}  // namespace

void NoVideoPop::onEnable() {
    if (AddLifePopup) AddLifePopup->setActive(false);
}

void NoVideoPop::okButtonPressed() {
    if (AddLifePopup) AddLifePopup->setActive(true);
    object().setActive(false);
}
