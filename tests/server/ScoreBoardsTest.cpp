// The star board's range follows the game's stories: three stars for every level of every story,
// with the stories and level counts of the story tables the main menu shows.
#include "server/ScoreBoards.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// The stories (key, level count) as the main menu shows them: the story tables in their order.
std::vector<StoryLevels> menuStories(std::vector<std::string>& keys) {
    const std::string folder = std::string(LIMBFALL_TEST_ASSET_DIR) + "/stories/";
    std::ifstream order(folder + "stories.json");
    EXPECT_TRUE(order) << "the story order cannot be read";
    std::vector<StoryLevels> found;
    const nlohmann::json list = nlohmann::json::parse(order).at("stories");
    for (const auto& key : list) {
        std::ifstream table(folder + key.get<std::string>() + ".json");
        EXPECT_TRUE(table) << key;
        keys.push_back(key.get<std::string>());
        found.push_back({"", static_cast<int>(nlohmann::json::parse(table).at("levels").size())});
    }
    return found;
}

TEST(ScoreBoardsTest, TheStarBoardTakesThreeStarsForEveryLevelOfTheMenusStories) {
    std::vector<std::string> keys;
    const std::vector<StoryLevels> stories = menuStories(keys);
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
