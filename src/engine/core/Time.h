#pragma once
// The engine's clocks. Real time counts unscaled seconds since the start; game time advances by the
// real frame time times the time scale (and stands still at scale 0). In tests and headless runs the
// real clock is virtual and advances by a fixed frame time, so runs are deterministic.

#include <cstdint>

namespace engine {

class Time {
public:
    /// Seconds of real time since the engine started (unaffected by the time scale).
    double realTime() const { return realTime_; }
    /// Real seconds the current frame covers.
    float unscaledDeltaTime() const { return unscaledDelta_; }
    /// Seconds of game time since the start.
    double gameTime() const { return gameTime_; }
    /// Game seconds the current frame covers; 0 while the time scale is 0.
    float deltaTime() const { return delta_; }

    float timeScale() const { return timeScale_; }
    /// Negative scales are treated as 0.
    void setTimeScale(float scale) { timeScale_ = scale > 0.0f ? scale : 0.0f; }

    /// Length in game seconds of one physics step (the game keeps it at 0.02 × time scale).
    float physicsStep() const { return physicsStep_; }
    /// Values at or below 0.0001 s are raised to that, so a frame never runs unbounded steps.
    void setPhysicsStep(float seconds) { physicsStep_ = seconds > 0.0001f ? seconds : 0.0001f; }

    /// Frames per second a windowed run keeps to (0: as fast as the display allows).
    int targetFrameRate() const { return targetFrameRate_; }
    void setTargetFrameRate(int fps) { targetFrameRate_ = fps > 0 ? fps : 0; }

    /// Frames begun since the start (the first frame is 1).
    std::int64_t frameCount() const { return frameCount_; }

    /// Starts a frame that covers `realSeconds` of real time. Called by the engine only.
    void beginFrame(double realSeconds);

private:
    double realTime_ = 0.0;
    double gameTime_ = 0.0;
    float unscaledDelta_ = 0.0f;
    float delta_ = 0.0f;
    float timeScale_ = 1.0f;
    float physicsStep_ = 0.02f;
    int targetFrameRate_ = 60;
    std::int64_t frameCount_ = 0;
};

}  // namespace engine
