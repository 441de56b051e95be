/*
 * Percents go into the preference store through store and reach the engine through apply, which
 * reads them back with stored. So a new percent is heard once both store and apply have run.
 */
#include "progression/SoundVolumes.h"

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"

#include <algorithm>

int SoundVolumes::stored(const std::string& key) {
    const int value = engine::prefs().getInt(key, kDefault);
    if (value < 0 || value > 100) {
        engine::log::warning("The stored volume \"{}\" = {} is outside 0..100; using {}", key, value,
                             std::clamp(value, 0, 100));
        return std::clamp(value, 0, 100);
    }
    return value;
}

bool SoundVolumes::store(const std::string& key, int percent) {
    if (key != kMusicKey && key != kSoundKey) return false;
    engine::prefs().setInt(key, std::clamp(percent, 0, 100));
    return true;
}

float SoundVolumes::gainOf(int percent) {
    // Squaring the share makes 100 give 1.0, 80 give 0.64, 50 give 0.25 and 0 give silence.
    const float share = static_cast<float>(std::clamp(percent, 0, 100)) / 100.0f;
    return share * share;
}

void SoundVolumes::apply() {
    engine::Audio::setBusVolume(engine::AudioBus::Music, gainOf(stored(kMusicKey)));
    engine::Audio::setBusVolume(engine::AudioBus::Effects, gainOf(stored(kSoundKey)));
}
