// Where a run without --assets finds the game's data: a build tree (with the sounds it rendered
// beside it), an install, and a moved install.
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
    EXPECT_EQ(candidates[0].folder, "/opt/game/bin/assets");
    EXPECT_EQ(candidates[0].rendered.rfind("/opt/game/bin/", 0), 0u) << candidates[0].rendered;
    EXPECT_EQ(candidates[1].folder.rfind("/opt/game/bin/", 0), 0u) << candidates[1].folder;
    EXPECT_NE(candidates[1].folder.find("limbfall"), std::string::npos) << candidates[1].folder;
    EXPECT_EQ(candidates[1].rendered, "") << "an install holds its rendered sounds inside";
    EXPECT_EQ(candidates[2].folder.front(), '/')
        << "the configured prefix is absolute: " << candidates[2].folder;
    // Without a known executable only the configured prefix is left.
    EXPECT_EQ(gameDataCandidates("").size(), 1u);
}

TEST(GameDataLocationTest, TheFirstFolderHoldingTheDataWins) {
    ScratchFolder root;
    // An installed tree: bin/ and share/limbfall/ beside it.
    std::filesystem::create_directories(root.file("prefix/bin"));
    makeData(root.file("prefix/share/limbfall"));
    auto found = findGameData(gameDataCandidates(root.file("prefix/bin")));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->folder, root.file("prefix/share/limbfall"));
    EXPECT_EQ(found->rendered, "");

    // Moved elsewhere, it still finds its own data.
    std::filesystem::rename(root.file("prefix"), root.file("moved"));
    found = findGameData(gameDataCandidates(root.file("moved/bin")));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->folder, root.file("moved/share/limbfall"));

    // A build tree's link to the checkout's data comes first, with the rendered sounds beside it.
    makeData(root.file("moved/bin/assets"));
    found = findGameData(gameDataCandidates(root.file("moved/bin")));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->folder, root.file("moved/bin/assets"));
    EXPECT_EQ(found->rendered.rfind(root.file("moved/bin/"), 0), 0u) << found->rendered;

    // A folder without project.json is not the game's data.
    std::filesystem::create_directories(root.file("empty/bin/assets"));
    found = findGameData({{root.file("empty/bin/assets"), ""}, {root.file("moved/bin/assets/"), ""}});
    ASSERT_TRUE(found);
    EXPECT_EQ(found->folder, root.file("moved/bin/assets"));
    EXPECT_FALSE(findGameData({{root.file("empty/bin/assets"), ""}, {"", ""}}));
}

TEST(GameDataLocationTest, TheExecutableFolderIsKnown) {
    const std::string folder = engine::Assets::executableFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_NE(folder.back(), '/');
    EXPECT_TRUE(std::filesystem::is_directory(folder)) << folder;
}

}  // namespace
