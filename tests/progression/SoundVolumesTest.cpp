// The volume sliders' stored values: read range-checked, stored clamped, applied to the buses; and
// the effects option the same way.
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MemoryPreferenceStore.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/World.h"
#include "engine/render/EffectsLevel.h"
#include "engine/ui/Slider.h"
#include "progression/EffectsStrength.h"
#include "progression/SoundVolumes.h"
#include "progression/VolumeSlider.h"

#include <gtest/gtest.h>

namespace {

// Runs the volume and effects settings against an in-memory preference store inside a fresh
// engine. A percent goes from the store through a range check, and apply() then turns it into a
// bus volume or the effects level. The store is installed before the first read because the
// settings are read and written through it. Setting a preference directly bypasses the clamping
// that storing through the settings class does, which is how the tests plant values outside
// 0..100.
TEST(SoundVolumesTest, StoredVolumesAreRangeCheckedAndApplyToTheBuses) {
    engine::Engine engine;
    engine.setPreferences(std::make_unique<engine::MemoryPreferenceStore>());
    EXPECT_EQ(SoundVolumes::stored(SoundVolumes::kMusicKey), 100);  // never set: full

    struct Case {
        int stored, read;
    };
    // Must exist before the loop, since the warning checked after it is logged while the 250 is
    // being read.
    engine::LogCapture log;
    for (Case c : {Case{50, 50}, Case{0, 0}, Case{250, 100}, Case{-7, 0}}) {
        engine::prefs().setInt(SoundVolumes::kSoundKey, c.stored);
        EXPECT_EQ(SoundVolumes::stored(SoundVolumes::kSoundKey), c.read) << c.stored;
    }
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning,
                             "The stored volume \"SOUND_VOLUME\" = 250 is outside 0..100; using 100"));

    EXPECT_TRUE(SoundVolumes::store(SoundVolumes::kMusicKey, 140));
    // The fallback of -1 lies outside 0..100, so a key that was never written can't pass for a
    // stored volume.
    EXPECT_EQ(engine::prefs().getInt(SoundVolumes::kMusicKey, -1), 100);
    EXPECT_FALSE(SoundVolumes::store("MUSIC", 10));  // not a volume
    EXPECT_TRUE(SoundVolumes::store(SoundVolumes::kSoundKey, 50));
    SoundVolumes::apply();
    EXPECT_FLOAT_EQ(engine::Audio::busVolume(engine::AudioBus::Music), 1.0f);
    // The stored percent is not used linearly for the bus: 50 gives 0.5, and 0.5 * 0.5 = 0.25.
    // Full volume stays 1.0 under the same curve.
    EXPECT_FLOAT_EQ(engine::Audio::busVolume(engine::AudioBus::Effects), 0.25f);
}

// The effects option: the stored percent, range-checked, sets the engine's effects level; its
// slider stores each move and applies it at once.
TEST(EffectsStrengthTest, TheStoredPercentSetsTheEffectsLevelAndItsSliderChangesIt) {
    engine::Engine engine;
    engine.setPreferences(std::make_unique<engine::MemoryPreferenceStore>());
    EXPECT_EQ(EffectsStrength::stored(), 100);
    engine::prefs().setInt(EffectsStrength::kKey, 300);
    EXPECT_EQ(EffectsStrength::stored(), 100);
    engine::prefs().setInt(EffectsStrength::kKey, 40);
    EffectsStrength::apply();
    // Unlike the bus volumes, this level is linear in the percent: 40 gives 0.4.
    EXPECT_FLOAT_EQ(engine::EffectsLevel::get(), 0.4f);

    auto* object = engine.world().createObject("EffectsSlider");
    auto* slider = object->addComponent<engine::Slider>();
    auto* setting = object->addComponent<VolumeSlider>();
    // The key and the slider are filled in before the frame runs, because that frame is where the
    // component copies the stored 40 into the slider.
    setting->key = EffectsStrength::kKey;
    setting->slider = slider;
    engine.runFrame();
    EXPECT_FLOAT_EQ(slider->value(), 40.0f);
    slider->setValue(10.0f);
    EXPECT_EQ(engine::prefs().getInt(EffectsStrength::kKey, -1), 10);
    EXPECT_FLOAT_EQ(engine::EffectsLevel::get(), 0.1f);
}

}  // namespace
