/*
 * Plays keyframed scale, position and alpha on an object and invokes events as the playhead passes
 * them. restart() resets the playhead and applies the first values; each onUpdate() then advances
 * time_, samples there and fires the events in the stretch just covered. Handlers may call stop()
 * or restart(), so playing_ and time_ are checked again after events fire.
 */
#include "engine/ui/Animation.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Tween.h"
#include "engine/core/TypeRegistry.h"

#include <cmath>

namespace engine {

namespace {
const ComponentType<KeyframeAnimation> registration("KeyframeAnimation", [](auto& t) {
    t.field("times", &KeyframeAnimation::times)
        .field("scales", &KeyframeAnimation::scales)
        .field("alphas", &KeyframeAnimation::alphas)
        .field("positions", &KeyframeAnimation::positions)
        .field("eventTimes", &KeyframeAnimation::eventTimes)
        .field("events", &KeyframeAnimation::events)
        .field("onFinished", &KeyframeAnimation::onFinished)
        .field("loop", &KeyframeAnimation::loop)
        .field("playOnEnable", &KeyframeAnimation::playOnEnable)
        .field("useGameTime", &KeyframeAnimation::useGameTime)
        .op("restart", &KeyframeAnimation::restart)
        .op("stop", &KeyframeAnimation::stop);
});

// The index of the key at or before `t` and the fraction towards the next one.
template <class V>
V valueAt(const std::vector<float>& times, const std::vector<V>& values, float t) {
    // The shorter list decides, so surplus times or values are ignored.
    std::size_t n = values.size() < times.size() ? values.size() : times.size();
    if (n == 0) return V{};
    if (t <= times[0] || n == 1) return values[0];
    for (std::size_t i = 1; i < n; ++i) {
        if (t < times[i]) {
            float span = times[i] - times[i - 1];
            // Keys at almost the same time jump to the later value instead of dividing by zero.
            // With times 0, 0.2, 1 and values 0, 1.2, 1, t = 0.6 gives f = 0.5 and the value 1.1.
            float f = span > 1e-6f ? (t - times[i - 1]) / span : 1.0f;
            return lerp(values[i - 1], values[i], f);
        }
    }
    return values[n - 1];
}
}  // namespace

float KeyframeAnimation::length() const { return times.empty() ? 0.0f : times.back(); }

void KeyframeAnimation::sample(float t) {
    if (times.empty()) return;
    Transform& tr = transform();
    if (!scales.empty()) {
        Vec2 s = valueAt(times, scales, t);
        tr.setLocalScale({s.x, s.y, tr.localScale().z});
    }
    if (!positions.empty()) {
        Vec2 p = valueAt(times, positions, t);
        tr.setLocalPosition({p.x, p.y, tr.localPosition().z});
    }
    if (!alphas.empty()) setObjectAlpha(object(), valueAt(times, alphas, t));
}

void KeyframeAnimation::restart() {
    time_ = 0.0f;
    playing_ = true;
    fresh_ = true;
    sample(0.0f);
}

void KeyframeAnimation::onEnable() {
    if (playOnEnable) restart();
}

void KeyframeAnimation::fireEvents(float from, float to) {
    std::size_t n = eventTimes.size() < events.size() ? eventTimes.size() : events.size();
    for (std::size_t i = 0; i < n; ++i) {
        float at = eventTimes[i];
        // The start is left out so that an event exactly on a frame boundary fires once; a fresh
        // start includes it, for events at time 0.
        bool passed = fresh_ ? (at >= from && at <= to) : (at > from && at <= to);
        if (passed) events[i].invoke();
        if (!playing_ || time_ != to) return;  // an event restarted or stopped the animation
    }
}

void KeyframeAnimation::onUpdate() {
    if (!playing_) return;
    const Time& clock = Engine::current().time();
    float dt = useGameTime ? clock.deltaTime() : clock.unscaledDeltaTime();
    float end = length();
    float from = time_;
    float to = time_ + dt;
    // With length 1, a step from 0.9 to 1.2 first plays up to 1, then goes on from 0 to 0.2.
    if (loop && end > 0.0f && to > end) {
        // Finish this round (with its events), then go on from the start.
        time_ = end;
        sample(end);
        fireEvents(from, end);
        if (!playing_ || time_ != end) return;
        fresh_ = true;
        from = 0.0f;
        to = std::fmod(to - end, end);
    }
    if (!loop && to >= end) to = end;
    time_ = to;
    sample(to);
    fireEvents(from, to);
    fresh_ = false;
    // If an event restarted the animation, time_ no longer equals `to` and this play does not
    // count as finished.
    if (!loop && playing_ && time_ >= end && time_ == to) {
        // Cleared before the signal, so a handler of onFinished can call restart() and keep it
        // playing.
        playing_ = false;
        onFinished.invoke();
    }
}

}  // namespace engine
