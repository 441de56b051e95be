// Where a run without --assets finds the game's data: a build tree, an install and a moved install.
#include "app/GameDataLocation.h"
#include "engine/ScratchFolder.h"  // tests/engine
#include "engine/data/Assets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

void makeData(const std::string& folder) {
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/project.json") << "{}";
}

TEST(GameDataLocationTest, NextToTheExecutableComesBeforeTheConfiguredPrefix) {
    const auto candidates = gameDataCandidates("/opt/game/bin");
    ASSERT_EQ(candidates.size(), 3u);
    EXPECT_EQ(candidates[0], "/opt/game/bin/assets");
    EXPECT_EQ(candidates[1].rfind("/opt/game/bin/", 0), 0u) << candidates[1];
    EXPECT_NE(candidates[1].find("limbfall"), std::string::npos) << candidates[1];
    EXPECT_EQ(candidates[2].front(), '/') << "the configured prefix is absolute: " << candidates[2];
    // Without a known executable only the configured prefix is left.
    EXPECT_EQ(gameDataCandidates("").size(), 1u);
}

TEST(GameDataLocationTest, TheFirstFolderHoldingTheDataWins) {
    ScratchFolder root;
    // An installed tree: bin/ and share/limbfall/ beside it; a build tree: assets/ beside the game.
    std::filesystem::create_directories(root.file("prefix/bin"));
    makeData(root.file("prefix/share/limbfall"));
    auto installed = gameDataCandidates(root.file("prefix/bin"));
    EXPECT_EQ(engine::Assets::firstDataFolder(installed),
              std::filesystem::path(installed[1]).lexically_normal().string());
    EXPECT_EQ(engine::Assets::firstDataFolder(installed), root.file("prefix/share/limbfall"));

    // Moved elsewhere, it still finds its own data.
    std::filesystem::rename(root.file("prefix"), root.file("moved"));
    EXPECT_EQ(engine::Assets::firstDataFolder(gameDataCandidates(root.file("moved/bin"))),
              root.file("moved/share/limbfall"));

    // A build tree's link to the checkout's data comes first.
    makeData(root.file("moved/bin/assets"));
    EXPECT_EQ(engine::Assets::firstDataFolder(gameDataCandidates(root.file("moved/bin"))),
              root.file("moved/bin/assets"));

    // A folder without project.json is not the game's data.
    std::filesystem::create_directories(root.file("empty/bin/assets"));
    EXPECT_EQ(
        engine::Assets::firstDataFolder({root.file("empty/bin/assets"), root.file("moved/bin/assets/")}),
        root.file("moved/bin/assets"));
    EXPECT_EQ(engine::Assets::firstDataFolder({root.file("empty/bin/assets"), ""}), "");
}

TEST(GameDataLocationTest, TheExecutableFolderIsKnown) {
    const std::string folder = engine::Assets::executableFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_NE(folder.back(), '/');
    EXPECT_TRUE(std::filesystem::is_directory(folder)) << folder;
}

}  // namespace
