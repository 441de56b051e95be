#pragma once
// The "effects" option: how strong the fight's visual effects are (sparks, flashes, the screen
// shake), a whole percent 0..100 in the preference store ("EFFECTS"; 100 when never set), applied
// to the engine's effects level. A stored value outside 0..100 reads as the nearest end, logged.

class EffectsStrength {
public:
    static constexpr const char* kKey = "EFFECTS";
    static constexpr int kDefault = 100;

    /// The stored percent, range-checked.
    static int stored();
    /// Stores a percent (clamped to 0..100) without flushing.
    static void store(int percent);
    /// Sets the engine's effects level from the stored value.
    static void apply();
};
