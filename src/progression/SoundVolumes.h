#pragma once
// The music and effects volumes of the options screen: whole percents 0..100 in the preference
// store ("MUSIC_VOLUME", "SOUND_VOLUME"; 100 when never set), applied to the engine's two buses. A
// stored value outside 0..100 (a damaged or hand-edited store) is read as the nearest end and
// logged. The loudness follows the square of the share, so the slider's middle sounds half as loud.

#include <string>

class SoundVolumes {
public:
    static constexpr const char* kMusicKey = "MUSIC_VOLUME";
    static constexpr const char* kSoundKey = "SOUND_VOLUME";
    static constexpr int kDefault = 100;

    /// The stored percent of `key`, range-checked.
    static int stored(const std::string& key);
    /// Stores a percent (clamped to 0..100) without flushing; false for a key that is no volume.
    static bool store(const std::string& key, int percent);
    /// Sets both buses from the stored values.
    static void apply();
    /// The bus volume of a percent.
    static float gainOf(int percent);
};
