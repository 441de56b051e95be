/*
 * Sets up the pause screen each time it is enabled, choosing its form from a flag that
 * GUIScreenSpace::ClickBoosters stores.
 */
#include "match/HidePauseScreenBtns.h"

#include "engine/core/Engine.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/TypeRegistry.h"

namespace {
const engine::ComponentType<HidePauseScreenBtns> registration("HidePauseScreenBtns", [](auto& t) {
    t.field("PauseBtns", &HidePauseScreenBtns::PauseBtns).field("Title", &HidePauseScreenBtns::Title);
});
}  // namespace

void HidePauseScreenBtns::onEnable() {
    if (engine::SceneObject* title = object().findChild("PanelSilver_Frame/TitlePause"))
        Title = title->getComponent<engine::Text>();
    auto& prefs = engine::prefs();
    const bool boosters = prefs.getString("FromBoostersBtn", "") == "true";
    // Used up at once, so the next ordinary pause gets the normal screen.
    if (boosters) prefs.setString("FromBoostersBtn", "false");
    // Set in both directions, because buttons hidden by a booster opening must come back later.
    for (auto& button : PauseBtns)
        if (button) button->setActive(!boosters);
    if (Title) Title->setText(boosters ? "USE BOOSTERS" : "GAME PAUSE");
}
