#pragma once
// A small keyframe animation of its object: scale, alpha and local position over time, with events
// at chosen times. Each animated property has one value per keyframe time; values between keys are
// interpolated linearly, and the last key holds after the end (or the animation starts over when
// `loop` is set). Events fire once each time the playhead passes their time.
//
// In a scene file:
//   {"type": "KeyframeAnimation", "times": [0, 0.2, 1], "scales": [[0, 0], [1.2, 1.2], [1, 1]],
//    "alphas": [0, 1, 1], "eventTimes": [1], "events": [{"target": "GUI", "component":
//    "GUIScreenSpace", "op": "nextCount"}]}
//
// It plays from the start whenever its object is shown (with `playOnEnable`, the default) and when
// restart() is called; real time drives it unless `useGameTime` is set.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Signal.h"

#include <vector>

namespace engine {

class KeyframeAnimation : public Component {
public:
    std::vector<float> times;       // keyframe times in seconds, ascending
    std::vector<Vec2> scales;       // empty, or one x/y scale per time
    std::vector<float> alphas;      // empty, or one alpha per time
    std::vector<Vec2> positions;    // empty, or one local x/y position per time
    std::vector<float> eventTimes;  // when each of `events` fires
    std::vector<Signal> events;
    Signal onFinished;  // at the end of a play that does not loop
    bool loop = false;
    bool playOnEnable = true;
    bool useGameTime = false;

    /// Plays from the start: the first keyframe is applied at once.
    void restart();
    /// Stops where it is (values stay).
    void stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    float time() const { return time_; }
    /// The last keyframe time (0 when there are none).
    float length() const;
    /// Applies the values at time `t` (no events).
    void sample(float t);

    void onEnable() override;
    void onUpdate() override;

private:
    void fireEvents(float from, float to);

    float time_ = 0.0f;
    bool playing_ = false;
    bool fresh_ = false;  // restarted: events at time 0 have not fired yet
};

}  // namespace engine
