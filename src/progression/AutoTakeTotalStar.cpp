/*
 * Adds up the active stars of the story buttons below this object and hands the sum to
 * CoinManager.
 */
#include "progression/AutoTakeTotalStar.h"

#include "core/CoinManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "progression/ButtonMode.h"

namespace {
const engine::ComponentType<AutoTakeTotalStar> registration("AutoTakeTotalStar");
}  // namespace

void AutoTakeTotalStar::onStart() {
    std::vector<ButtonMode*> found;
    object().getComponentsInChildren(found, true);
    bttnMode.assign(found.begin(), found.end());
    int total = 0;
    for (ButtonMode* button : found)
        total += button->numStarActive;
    // Replaces the old total instead of adding to it, so reopening the selection counts no star
    // twice.
    CoinManager::totalStar = total;
    CoinManager::UpTotalStar();
}
