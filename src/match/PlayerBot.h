#pragma once
// A player bot (--bot for the first player, --bot2 for the second): steers a human side's fighter
// the way a player would, through the same named axes as the on-screen joystick. It walks towards
// the nearest living enemy, backs off and circles (jumps over) when close, and taps what a story
// level waits for (the controls tutorial's done, the mission panel's start, a booster tutorial),
// so headless runs play real matches.
// Every fight scene holds one per player; each stays idle unless its player's bot is switched on.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"

class PlayerBot : public engine::Behaviour {
public:
    int player = 1;           // 1: the fighter tagged "Player"; 2: the second human player's fighter
    float closeRange = 2.5f;  // world units at which the bot backs off and circles
    float startDelay = 1.0f;  // real seconds before the bot taps what waits for it

    /// Switches the bot of a player (1 or 2) on or off for every scene from now on.
    static void setEnabled(int playerNumber, bool on);
    static bool enabled(int playerNumber);

    void onStart() override;
    void onUpdate() override;
    void onDisable() override;

    /// The axis values the bot wants this frame for its fighter at `self` and its target at `target`.
    engine::Vec2 steer(engine::Vec2 self, engine::Vec2 target, float realTime);

private:
    /// Taps what waits for the player (the controls tutorial's done, a booster tutorial, the
    /// mission panel's start, the booster store's way back) after `startDelay` real seconds; true
    /// while something waits.
    bool pressWhatWaits(double now);
    engine::SceneObject* ownPoint() const;
    bool nearestTarget(engine::Vec2 from, engine::Vec2& out) const;
    void feed(engine::Vec2 axes);
    engine::Random random_{12345u};
    double circleUntil_ = -1.0;  // real time until which the bot circles instead of closing in
    double nextThink_ = 0.0;     // real time of the next change of plan
    double readySince_ = -1.0;   // real time the mission panel was first seen waiting
    float circleSide_ = 1.0f;
    static bool enabled_[3];
};
