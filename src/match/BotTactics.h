#pragma once
// How the player bot fights, from what it sees (BotSight) to the two stick axes a player has.
//
// The stick both moves a fighter and turns it: the fighter turns at the stick's angle in degrees
// per second (right: not at all, up: +90, left: 180, down: -90), and its body hangs from its head,
// the part that steering moves. So the bot fights as a good player does: it keeps its head about a
// leg's length from the foe's head, a little above it, and swings its body round its head, so that
// its feet and fists sweep through the foe's head and back while its own head stays out of reach
// (a blow needs a moving fist or foot). It backs away, or leaps over the foe's head, when a foe gets
// too close or a second one presses in, keeps a longer reach when its health is low (and a shorter
// one when the match timer runs out), takes up a
// weapon that lies nearer than the foe, and gets out of the way of spikes and of bullets coming at
// it. It thinks again about every `reaction` seconds, as a quick player does, and holds its plan in
// between; what it sees is what a player sees on the screen.

#include "engine/core/Math.h"
#include "engine/core/Random.h"

#include <cstdint>

class BotSight;

class BotTactics {
public:
    /// The numbers of the bot's style of play.
    struct Style {
        float reach = 5.0f;         // head-to-head distance at which the feet sweep the foe's head
        float tooClose = 1.6f;      // nearer than reach - tooClose: back off or leap over
        float closeIn = 3.0f;       // farther than reach + closeIn: close in at full tilt
        float swingStick = 0.3f;    // how far the stick is pushed while swinging
        float swingAngle = 170.0f;  // the stick's angle while swinging (the turn in degrees a second)
        float overshoot = 50.0f;    // degrees the feet swing past the foe's head before coming back
        float driftSlack = 1.5f;    // drifted farther than this from its spot, the bot goes back first
        float spotRise = 20.0f;     // degrees above the foe's head at which the spot lies
        float standingRoom = 6.0f;  // room kept below the spot for the hanging body
        float getUp = 0.6f;         // the stick up while closing in from lying on the floor
        float wallRoom = 4.0f;      // with less room than this behind it the bot leaps instead of backing off
        float leapChance = 0.3f;    // how often a foe too close is leapt over rather than backed from
        float reaction = 0.1f;      // seconds between two changes of plan (on average)
        int cautiousBelow = 35;     // health percent below which the bot keeps a longer reach
        float cautiousReach = 0.8f;  // how much longer
        float hurryBelow = 25.0f;    // with fewer seconds left on the match timer the bot goes in closer
        float hurryCloser = 1.0f;    // by this much
        float hazardMargin = 1.4f;   // keep the head, hips and feet this far from spikes
        float bulletWarning = 0.6f;  // seconds ahead at which a bullet's path is dodged
        float weaponDetour = 9.0f;   // fetch a free weapon nearer than this (and nearer than the foe)
    };
    Style style;

    explicit BotTactics(std::uint32_t seed = 12345u) : random_(seed) {}
    void reseed(std::uint32_t seed) { random_ = engine::Random(seed); }

    /// The stick for this frame, from what the bot sees at real time `now`.
    engine::Vec2 steer(const BotSight& sight, double now);

private:
    enum class Plan { closeIn, swing, escape, leapOver, fetchWeapon, dodge };

    void think(const BotSight& sight, int foe, double now);
    float reachFor(const BotSight& sight) const;
    engine::Vec2 swingSpot(const BotSight& sight, int foe) const;

    engine::Vec2 closeIn(const BotSight& sight, int foe) const;
    engine::Vec2 swing(const BotSight& sight, int foe) const;
    engine::Vec2 escape(const BotSight& sight, int foe) const;
    engine::Vec2 leapOver(const BotSight& sight, int foe) const;
    engine::Vec2 fetchWeapon(const BotSight& sight) const;
    bool dodgeBullets(const BotSight& sight, engine::Vec2& stick) const;
    bool avoidHazards(const BotSight& sight, engine::Vec2& stick) const;

    engine::Random random_;
    Plan plan_ = Plan::closeIn;
    double nextThink_ = 0.0;
    double planUntil_ = 0.0;  // a leap or an escape runs at least until then
    float swingSide_ = 1.0f;  // +1: the body turns anticlockwise, -1: clockwise
};
