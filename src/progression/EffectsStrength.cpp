/*
 * Keeps the effects percentage inside 0..100 on both reading and writing, then hands it to the
 * engine as a fraction: a stored 40 sets the level to 0.4.
 */
#include "progression/EffectsStrength.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/render/EffectsLevel.h"

#include <algorithm>

int EffectsStrength::stored() {
    const int value = engine::prefs().getInt(kKey, kDefault);
    if (value < 0 || value > 100) {
        // Only the returned value is corrected; the store keeps the bad one, so each later read
        // warns again.
        engine::log::warning("The stored effects strength {} is outside 0..100; using {}", value,
                             std::clamp(value, 0, 100));
        return std::clamp(value, 0, 100);
    }
    return value;
}

void EffectsStrength::store(int percent) { engine::prefs().setInt(kKey, std::clamp(percent, 0, 100)); }

void EffectsStrength::apply() { engine::EffectsLevel::set(static_cast<float>(stored()) / 100.0f); }
