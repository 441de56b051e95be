/*
 * Reads all three booster stocks from the preference store when created and on every frame, and
 * writes the chosen one to its object's text.
 */
#include "progression/BoostersCounter.h"

#include "core/ShownNumber.h"
#include "engine/core/Engine.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "progression/BoosterManager.h"

namespace {
const engine::ComponentType<BoostersCounter> registration("BoostersCounter", [](auto& t) {
    t.field("values", &BoostersCounter::values).field("index", &BoostersCounter::index);
});
}  // namespace

void BoostersCounter::onCreate() { showCount(); }

void BoostersCounter::onUpdate() { showCount(); }

void BoostersCounter::showCount() {
    auto& prefs = engine::prefs();
    // The list is a registered field and may arrive with another length; the loop below needs
    // kKinds entries.
    values.resize(BoosterManager::kKinds);
    for (int i = 0; i < BoosterManager::kKinds; ++i)
        values[i] = prefs.getInt(BoosterManager::stockKey(i), 0);
    // A bad `index` leaves the text untouched, though `values` is already up to date.
    if (index < 0 || index >= BoosterManager::kKinds) return;
    if (auto* text = object().getComponent<engine::Text>()) showNumber(*text, values[index]);
}
