#pragma once
// The game's process-wide values that live in the preference store (coins, stars, lives, game
// speed, vibration), loaded once when the game starts, whatever its first scene: a run that starts
// straight in a level (bots, tests, scripts) must add its rewards to the player's coins, not
// replace them.

class StoredState {
public:
    static void load();
};
