/*
 * Decides at start whether the scene is endless, sets up the booster covers to match, then hides
 * the pause screen until it is needed. Later setStateBlock calls update the markers outside the
 * endless mode.
 */
#include "match/PauseGameScript.h"

#include "core/CoreState.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "match/GUIManager.h"

engine::InstanceSlot<PauseGameScript> PauseGameScript::Instance;

namespace {
// Its row in the table of process-wide state (core/CoreState.h).
CoreState::StartValue resetInstance{"PauseGameScript::Instance", PauseGameScript::Instance};

const engine::ComponentType<PauseGameScript> registration("PauseGameScript", [](auto& t) {
    t.field("panelBlockModeEndless", &PauseGameScript::panelBlockModeEndless)
        .field("blockItem", &PauseGameScript::blockItem)
        .field("state", &PauseGameScript::state);
});
}  // namespace

void PauseGameScript::onCreate() { Instance.claimLast(this); }

void PauseGameScript::onDestroy() { Instance.release(this); }

void PauseGameScript::onStart() {
    // GUIManager may not have claimed its slot yet, so the world is searched as a fallback. With
    // none found, the mode counts as not endless.
    GUIManager* gui = GUIManager::Instance ? GUIManager::Instance.get()
                                           : engine::world().findObjectOfType<GUIManager>(true);
    state = gui && gui->EndlessMode;
    if (panelBlockModeEndless) panelBlockModeEndless->setActive(state);
    if (state)
        for (auto& item : blockItem)
            if (item) item->setActive(false);
    object().setActive(false);
}

void PauseGameScript::setStateBlock(bool a, bool b, bool c) {
    if (state) return;
    const bool flags[3] = {a, b, c};
    // Flags pair with markers by index, and both lengths bound the loop: with two markers the
    // third flag is dropped.
    for (std::size_t i = 0; i < blockItem.size() && i < 3; ++i)
        if (blockItem[i]) blockItem[i]->setActive(flags[i]);
}
