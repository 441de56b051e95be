#pragma once
// The fight camera's shake on heavy blows and deaths: each kick adds to a "trauma" (0..1) that
// fades in real time (slow motion does not stretch it), and the picture moves by up to kMaxOffset
// world units times the trauma squared, along smooth repeatable wobbles. The camera adds the offset
// to what it draws only, so aiming and the slow-motion checks never see it.

#include "engine/core/Math.h"

class ScreenShake {
public:
    static constexpr float kMaxOffset = 0.45f;  // world units at full trauma
    static constexpr float kFadePerSecond = 2.2f;
    static constexpr float kHeavyBlow = 0.65f;  // blows at least this strong shake the screen

    /// Adds `strength` (0..1) to the trauma.
    void kick(float strength);
    /// Advances `realSeconds` and returns the offset to draw with, scaled by `level` (0..1, the
    /// player's effects option).
    engine::Vec2 step(float realSeconds, float level);
    float trauma() const { return trauma_; }

private:
    float trauma_ = 0.0f;
    float clock_ = 0.0f;  // seconds of shaking, for the wobbles
};
