#pragma once
// The game's process-wide values that live in the preference store (coins, stars, lives, game
// speed, vibration), loaded once when the game starts, whatever its first scene: a run that starts
// straight in a level (bots, tests, scripts) must add its rewards to the player's coins, not
// replace them.

#include <string>

class StoredState {
public:
    static void load();
    /// A start straight into a story level ("PathOfNinja_3") plays that level, as the level list
    /// would open it: the story position is the scene's, and "won before" comes from its stored
    /// state, so its missions and stars are the level's own. Other scenes leave the position alone.
    static void loadStoryPosition(const std::string& scene);
};
