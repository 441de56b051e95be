// The star board's range follows the game's stories: three stars for every level of every story,
// with the stories and level counts of the main menu's records.
#include "server/ScoreBoards.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// The story records (key, level count) of the menu scene's SelectModeManager.
std::vector<StoryLevels> menuStories(const nlohmann::json& node, std::vector<std::string>& keys) {
    std::vector<StoryLevels> found;
    if (node.is_object()) {
        if (node.value("type", "") == "SelectModeManager" && node.contains("modeINFO")) {
            for (const auto& record : node["modeINFO"]) {
                keys.push_back(record.at("keyMode").get<std::string>());
                found.push_back({"", record.at("maxLevel").get<int>()});
            }
            return found;
        }
        for (const auto& [name, child] : node.items()) {
            auto inner = menuStories(child, keys);
            found.insert(found.end(), inner.begin(), inner.end());
        }
    } else if (node.is_array()) {
        for (const auto& child : node) {
            auto inner = menuStories(child, keys);
            found.insert(found.end(), inner.begin(), inner.end());
        }
    }
    return found;
}

TEST(ScoreBoardsTest, TheStarBoardTakesThreeStarsForEveryLevelOfTheMenusStories) {
    std::ifstream file(std::string(LIMBFALL_TEST_ASSET_DIR) + "/scenes/Start.json");
    ASSERT_TRUE(file) << "the menu scene cannot be read";
    const nlohmann::json menu = nlohmann::json::parse(file);
    std::vector<std::string> keys;
    const std::vector<StoryLevels> stories = menuStories(menu, keys);
    ASSERT_EQ(stories.size(), ScoreBoards::kStories.size());
    for (std::size_t i = 0; i < stories.size(); ++i) {
        SCOPED_TRACE(keys[i]);
        EXPECT_EQ(keys[i], ScoreBoards::kStories[i].key);
        EXPECT_EQ(stories[i].levels, ScoreBoards::kStories[i].levels);
    }
    EXPECT_EQ(ScoreBoards::kMaxStars, 3 * ScoreBoards::kLevelsOfAllStories);
    EXPECT_EQ(ScoreBoards::find("stars")->maxValue, ScoreBoards::kMaxStars);
    EXPECT_EQ(ScoreBoards::find("kills")->maxValue, ScoreBoards::kMaxKills);
    EXPECT_EQ(ScoreBoards::find("coins"), nullptr);
}

}  // namespace
