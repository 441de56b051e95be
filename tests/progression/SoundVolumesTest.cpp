// The volume sliders' stored values: read range-checked, stored clamped, applied to the buses.
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MemoryPreferenceStore.h"
#include "engine/core/PreferenceStore.h"
#include "progression/SoundVolumes.h"

#include <gtest/gtest.h>

namespace {

TEST(SoundVolumesTest, StoredVolumesAreRangeCheckedAndApplyToTheBuses) {
    engine::Engine engine;
    engine.setPreferences(std::make_unique<engine::MemoryPreferenceStore>());
    EXPECT_EQ(SoundVolumes::stored(SoundVolumes::kMusicKey), 100);  // never set: full

    struct Case {
        int stored, read;
    };
    engine::LogCapture log;
    for (Case c : {Case{50, 50}, Case{0, 0}, Case{250, 100}, Case{-7, 0}}) {
        engine::prefs().setInt(SoundVolumes::kSoundKey, c.stored);
        EXPECT_EQ(SoundVolumes::stored(SoundVolumes::kSoundKey), c.read) << c.stored;
    }
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "The stored volume \"SOUND_VOLUME\" = 250 is outside 0..100; using 100"));

    EXPECT_TRUE(SoundVolumes::store(SoundVolumes::kMusicKey, 140));
    EXPECT_EQ(engine::prefs().getInt(SoundVolumes::kMusicKey, -1), 100);
    EXPECT_FALSE(SoundVolumes::store("MUSIC", 10));  // not a volume
    EXPECT_TRUE(SoundVolumes::store(SoundVolumes::kSoundKey, 50));
    SoundVolumes::apply();
    EXPECT_FLOAT_EQ(engine::Audio::busVolume(engine::AudioBus::Music), 1.0f);
    EXPECT_FLOAT_EQ(engine::Audio::busVolume(engine::AudioBus::Effects), 0.25f);
}

}  // namespace
