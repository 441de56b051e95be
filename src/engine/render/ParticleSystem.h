#pragma once
// A simple particle burst drawn in the world: `count` particles leave the object's position at
// `speed` world units per second in directions spread `spread` degrees around `direction`
// (degrees, 0 = right, 90 = up), live `lifetime` game seconds, fall with `gravity` (units/s^2) and
// shrink from `size` to `endSize` while their colour goes from `color` to `endColor` (alpha to 0
// when `fade` is set). Particles use game time, so slow motion slows them. The memory is taken
// when the component is created: playing never touches the heap.
//
// A particle is drawn as a square, a round dot, or a spark: a streak along its flight, `stretch`
// seconds of its speed long (at least its size), thinning as it shrinks. A burst makes
// EffectsLevel's share of `count` (the player's effects option) unless `fullStrength` is set.

#include "engine/core/ActiveSet.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <vector>

namespace engine {

enum class ParticleShape { Square, Dot, Spark };

class ParticleSystem : public Component {
public:
    static constexpr int kMaxCount = 512;

    int count = 20;               // particles per burst (at most kMaxCount)
    float speed = 4.0f;           // world units per second
    float speedVariation = 0.5f;  // 0..1: each particle gets speed * (1 - variation * random)
    float direction = 90.0f;      // degrees
    float spread = 360.0f;        // degrees around the direction
    float lifetime = 0.6f;        // game seconds
    float gravity = 0.0f;         // world units per second squared, downwards
    float size = 0.15f;           // world units
    float endSize = 0.05f;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    Color endColor{1.0f, 1.0f, 1.0f, 1.0f};
    bool fade = true;          // alpha goes to 0 over the lifetime
    bool playOnEnable = true;  // burst whenever the object is shown
    int sortingOrder = 10;
    ParticleShape shape = ParticleShape::Square;
    float stretch = 0.04f;      // sparks: seconds of flight drawn as the streak's length
    bool fullStrength = false;  // not thinned by the effects option (particles that are not effects)

    /// Starts a new burst at the object's position (replacing what is left of the last).
    void play();
    /// Ends the emission; live particles finish their lives.
    void stop() { emitting_ = false; }
    /// Removes every particle at once.
    void clear();
    /// True when no particle is alive (the burst is over or never began).
    bool isStopped() const { return alive_ == 0; }
    int aliveCount() const { return alive_; }

    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age = 0.0f;
        bool alive = false;
    };
    const std::vector<Particle>& particles() const { return particles_; }

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;
    ~ParticleSystem() override;

    /// Advances the particles by `seconds` (onUpdate does it with the frame's game time).
    void advance(float seconds);

    static const ActiveSet<ParticleSystem>& active();

private:
    std::vector<Particle> particles_;
    int alive_ = 0;
    bool emitting_ = false;
    int activeSlot_ = -1;
    float nextRandom();  // 0..1, from a small generator seeded per system (repeatable runs)
    std::uint32_t randomState_ = 0;
};

}  // namespace engine
