#pragma once
// The boards the score server keeps and the values each accepts. The star board holds a player's
// star total over every level of every story (three stars a level); the kill board the best kill
// count of one endless run, bounded generously above what a person can reach.

#include <array>
#include <cstdint>
#include <string_view>

struct ScoreBoard {
    std::string_view name;
    std::int64_t maxValue;  // values 0 .. maxValue are taken
};

struct StoryLevels {
    std::string_view key;
    int levels;
};

class ScoreBoards {
public:
    /// The game's twelve stories and their level counts.
    static constexpr std::array<StoryLevels, 12> kStories = {{{"PathOfNinja", 15},
                                                              {"Gravity", 15},
                                                              {"Cowboy", 15},
                                                              {"StickOfLaw", 15},
                                                              {"Classic", 15},
                                                              {"DeadlySpikes", 15},
                                                              {"PathOfNinja2", 15},
                                                              {"Boxer", 15},
                                                              {"Advanced", 15},
                                                              {"Viking", 15},
                                                              {"Viking2", 15},
                                                              {"Sword", 15}}};
    static constexpr int kLevelsOfAllStories = [] {
        int total = 0;
        for (const StoryLevels& story : kStories)
            total += story.levels;
        return total;
    }();

    static constexpr std::int64_t kMaxStars = 3 * static_cast<std::int64_t>(kLevelsOfAllStories);
    /// Far above a whole day of endless fighting, and exact as a Redis score (below 2^53).
    static constexpr std::int64_t kMaxKills = 1'000'000;

    static constexpr std::array<ScoreBoard, 2> kBoards = {{{"stars", kMaxStars}, {"kills", kMaxKills}}};

    /// The board of that name, or nullptr.
    static const ScoreBoard* find(std::string_view name) {
        for (const ScoreBoard& board : kBoards)
            if (board.name == name) return &board;
        return nullptr;
    }
};
