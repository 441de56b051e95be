/*
 * Runs particle bursts in a fixed pool of slots. play fills the first slots with new particles,
 * and each update passes the frame's game time to advance, which ages, moves and retires them.
 * alive_ follows the slots' alive flags and lets advance return at once when nothing is left.
 * Enabled systems stand in a shared set, which active() exposes; disabling a system takes it out
 * and drops its particles.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/EffectsLevel.h"

#include <cmath>

namespace engine {

namespace {

// Globals in one file are initialised from top to bottom, so the shape names are registered before
// the component type below, which has a field of this enum.
const bool shapesRegistered = [] {
    registerEnum<ParticleShape>(
        {{"Square", ParticleShape::Square}, {"Dot", ParticleShape::Dot}, {"Spark", ParticleShape::Spark}});
    return true;
}();

ActiveSet<ParticleSystem>& activeSystems() {
    static ActiveSet<ParticleSystem> set;
    return set;
}

const ComponentType<ParticleSystem> registration("ParticleSystem", [](auto& t) {
    t.field("count", &ParticleSystem::count)
        .field("speed", &ParticleSystem::speed)
        .field("speedVariation", &ParticleSystem::speedVariation)
        .field("direction", &ParticleSystem::direction)
        .field("spread", &ParticleSystem::spread)
        .field("lifetime", &ParticleSystem::lifetime)
        .field("gravity", &ParticleSystem::gravity)
        .field("size", &ParticleSystem::size)
        .field("endSize", &ParticleSystem::endSize)
        .field("color", &ParticleSystem::color)
        .field("endColor", &ParticleSystem::endColor)
        .field("fade", &ParticleSystem::fade)
        .field("playOnEnable", &ParticleSystem::playOnEnable)
        .field("sortingOrder", &ParticleSystem::sortingOrder)
        .field("shape", &ParticleSystem::shape)
        .field("stretch", &ParticleSystem::stretch)
        .field("fullStrength", &ParticleSystem::fullStrength)
        .op("Play", &ParticleSystem::play)
        .op("Stop", &ParticleSystem::stop)
        .op("Clear", &ParticleSystem::clear);
});

}  // namespace

ParticleSystem::~ParticleSystem() { activeSystems().erase(activeSlot_); }

float ParticleSystem::nextRandom() {
    // xorshift32: small, and the same numbers everywhere.
    std::uint32_t x = randomState_;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    randomState_ = x;
    // The top 24 bits fit a float exactly, so the result can be 0 but never reaches 1.
    return static_cast<float>(x >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::onCreate() {
    particles_.assign(kMaxCount, Particle{});
    // Multiplying by an odd number keeps different ids different in 32 bits, so systems get their
    // own sequences, and the same id repeats the same one.
    randomState_ = 0x9e3779b9u ^ static_cast<std::uint32_t>(instanceId()) * 2654435761u;
    // Shifts and xors of 0 give 0 again, so a zero state would return 0 for ever.
    if (randomState_ == 0) randomState_ = 1;
}

void ParticleSystem::onEnable() {
    activeSystems().insert(this, activeSlot_);
    if (playOnEnable) play();
}

void ParticleSystem::onDisable() {
    activeSystems().erase(activeSlot_);
    clear();
}

void ParticleSystem::clear() {
    for (auto& p : particles_)
        p.alive = false;
    alive_ = 0;
    emitting_ = false;
}

void ParticleSystem::play() {
    // Covers a play() that comes before onCreate has filled the pool.
    if (particles_.empty()) particles_.assign(kMaxCount, Particle{});
    // The loop below writes only the first n slots; without clearing, survivors of a larger
    // earlier burst would stay alive beyond them and alive_ would be wrong.
    clear();
    int n = count < 0 ? 0 : (count > kMaxCount ? kMaxCount : count);
    // Rounded to the nearest whole: 20 particles at level 0.5 become 10, while a single one at 0.4
    // becomes 0 and the burst is empty.
    if (!fullStrength && n > 0)
        n = static_cast<int>(std::lround(static_cast<float>(n) * EffectsLevel::get()));
    Vec2 origin = transform().position().xy();
    float variation = clamp01(speedVariation);
    for (int i = 0; i < n; ++i) {
        Particle& p = particles_[static_cast<std::size_t>(i)];
        // A spread of 60 around direction 90 gives angles from 60 up to 120. The angle is drawn
        // before the speed; swapping the two would change every burst's pattern.
        float angle = direction + (nextRandom() - 0.5f) * spread;
        float v = speed * (1.0f - variation * nextRandom());
        p.position = origin;
        p.velocity = rotate({v, 0.0f}, angle);
        p.age = 0.0f;
        p.alive = true;
    }
    alive_ = n;
    emitting_ = n > 0;
}

void ParticleSystem::advance(float seconds) {
    if (alive_ == 0 || seconds <= 0.0f) return;
    int alive = 0;
    for (auto& p : particles_) {
        if (!p.alive) continue;
        p.age += seconds;
        // Tested before moving, so a particle that reaches its lifetime in this step is not moved
        // again.
        if (p.age >= lifetime) {
            p.alive = false;
            continue;
        }
        // The velocity changes first and the move uses the new one: from rest, gravity 10 over 0.1
        // s gives -1 and a drop of 0.1 in the same step.
        p.velocity.y -= gravity * seconds;
        p.position += p.velocity * seconds;
        ++alive;
    }
    // Counted afresh from the survivors, so it cannot drift from the flags.
    alive_ = alive;
    if (alive_ == 0) emitting_ = false;
}

void ParticleSystem::onUpdate() { advance(Engine::current().time().deltaTime()); }

const ActiveSet<ParticleSystem>& ParticleSystem::active() { return activeSystems(); }

}  // namespace engine
