/*
 * Draws the enemy's remaining health by the same polling as the player's bar, but from its own
 * pair of store keys and with no tutorials, pulse or shared instance.
 */
#include "match/HealthBarControllEnemy.h"

#include "core/SharedPreferences.h"
#include "engine/core/Engine.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/TypeRegistry.h"

namespace {
const engine::ComponentType<HealthBarControllEnemy> registration("HealthBarControllEnemy", [](auto& t) {
    t.field("loadingDame", &HealthBarControllEnemy::loadingDame)
        .field("totalHealth", &HealthBarControllEnemy::totalHealth)
        .field("loadingBar", &HealthBarControllEnemy::loadingBar)
        .field("var", &HealthBarControllEnemy::var);
});
}  // namespace

void HealthBarControllEnemy::onEnable() {
    if (loadingBar) loadingBar->setFillAmount(1.0f);
    var = 1.0f;
    // TotalHealth2 must be stored before the bar is enabled, as it is not read again later.
    totalHealth = static_cast<float>(engine::prefs().getInt(SharedPreferences::TotalHealth2, 8));
}

float HealthBarControllEnemy::fill() const { return loadingBar ? loadingBar->fillAmount : 1.0f; }

void HealthBarControllEnemy::onUpdate() {
    auto& prefs = engine::prefs();
    loadingDame = static_cast<float>(prefs.getInt(SharedPreferences::TotalDame2, 1));
    if (fill() >= 0.0f && prefs.getString(SharedPreferences::DameChanged2, "") == "true") {
        prefs.setString(SharedPreferences::DameChanged2, "false");
        // The stored damage is a running total measured from a full bar: 4 of 8 gives 0.5. A full
        // health of 0 gives an empty bar.
        if (loadingBar)
            loadingBar->setFillAmount(totalHealth > 0.0f ? var - loadingDame / totalHealth : 0.0f);
        var = 1.0f;
    }
}
