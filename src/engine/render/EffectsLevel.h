#pragma once
// How strong the game's visual effects are, 0..1 (the player's "effects" option): particle bursts
// make that share of their particles, and screen shakes move that far. 1 until set.

namespace engine {

class EffectsLevel {
public:
    static float get();
    /// Clamped to 0..1.
    static void set(float level);
};

}  // namespace engine
