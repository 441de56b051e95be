#pragma once
// A player bot (--bot for the first player, --bot2 for the second): plays a human side's fighter
// the way a good player would, through the same named axes as the on-screen joystick and from what
// a player sees on the screen (BotSight: fighters, spikes, bullets, weapons, health), with the
// tactics of BotTactics. It also taps what a story level waits for (the controls tutorial's done,
// the mission panel's start, a booster tutorial), so headless runs play real matches, and writes
// one line when its match is decided (the balance tool reads it). An idle bot (--bot-idle) taps
// and reports but never touches the stick.
// Every fight scene holds one per player; each stays idle unless its player's bot is switched on.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "match/BotSight.h"
#include "match/BotTactics.h"

class PlayerBot : public engine::Behaviour {
public:
    int player = 1;           // 1: the fighter tagged "Player"; 2: the second human player's fighter
    float startDelay = 1.0f;  // real seconds before the bot taps what waits for it

    /// Switches the bot of a player (1 or 2) on or off for every scene from now on.
    static void setEnabled(int playerNumber, bool on);
    static bool enabled(int playerNumber);
    /// An idle bot taps what waits for the player but never touches the stick: what doing nothing
    /// achieves (balance runs).
    static void setIdle(int playerNumber, bool idle);
    static bool idle(int playerNumber);
    /// The first player's bot asks the game to quit once it has reported its first match.
    static void setQuitAfterMatch(bool quit);

    void onStart() override;
    void onUpdate() override;
    void onDisable() override;

    /// The axis values the bot wants this frame for its fighter whose hips are at `self`, against a
    /// foe whose hips are at `target`, both standing upright (what it does when it sees no more).
    engine::Vec2 steer(engine::Vec2 self, engine::Vec2 target, float realTime);
    /// The axis values for what it sees.
    engine::Vec2 steer(const BotSight& sight, double realTime) { return tactics_.steer(sight, realTime); }

    BotTactics& tactics() { return tactics_; }

private:
    /// Taps what waits for the player (the controls tutorial's done, a booster tutorial, the
    /// mission panel's start, the booster store's way back) after `startDelay` real seconds; true
    /// while something waits.
    bool pressWhatWaits(double now);
    void feed(engine::Vec2 axes);
    /// Writes one line about the match once it is decided (won, lost, out of time).
    void reportOutcome();

    BotSight sight_;
    BotTactics tactics_;
    double readySince_ = -1.0;  // real time the mission panel was first seen waiting
    bool reported_ = false;
    double wonAt_ = -1.0;  // play time at which the win was seen; its stars are read a little later
    int healthAtWin_ = 0;
    static bool enabled_[3];
    static bool idle_[3];
    static bool quitAfterMatch_;
};
