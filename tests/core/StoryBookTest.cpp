// The story tables: how a level's entry becomes what its scene is made of (defaults, tuning laid
// over tuning, places by name or by coordinates, waves, mission C), and the errors of a table that
// cannot be used, each naming the file and the field.
#include "core/StoryBook.h"

#include "engine/ScratchFolder.h"
#include "engine/data/Assets.h"
#include "engine/data/SceneLoader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Each test runs against its own scratch folder as the asset root, so the reader finds only the
// small templates and stories written here. `read` and `errorOf` wrap a level list in a complete
// story file and hand it to `StoryBook::readStory`; the last test writes its files itself and
// reads the whole book.
class StoryBookTest : public ::testing::Test {
protected:
    // Outlives `TearDown`, so the asset root has already been moved back when the folder is
    // deleted.
    ScratchFolder folder;
    // Taken while the fixture is being constructed, before `SetUp` replaces the root. The root is
    // shared by the whole process, so a later test would otherwise look in a deleted folder.
    std::string savedRoot = engine::Assets::root();

    // The root is set before the cache is cleared and before anything is read. The tests reuse the
    // same relative names, so nothing loaded under another root may be left to answer for them.
    void SetUp() override {
        engine::Assets::setRoot(folder.path());
        engine::SceneLoader::clearCache();
        // The points are relative to "Spawns" at (0, -1): "Player" at (-10, -8) ends up at (-10,
        // -9). E0 and E1 are the two points handed out to enemies that name no place; "Door" is
        // used only when an entry asks for it by name.
        write("templates/arenas/Hall.json", R"({"name": "Arena", "children": [
            {"name": "Floor"},
            {"name": "Spawns", "position": [0, -1], "children": [
                {"name": "Player", "position": [-10, -8]}, {"name": "E0", "position": [10, -8]},
                {"name": "E1", "position": [16, -8]}, {"name": "Door", "position": [24, -8]}]}]})");
        // An arena file that exists but has no "Spawns", for the error that differs from an
        // unknown arena.
        write("templates/arenas/Bare.json", R"({"name": "Arena", "children": [{"name": "Floor"}]})");
        write("templates/enemies/Grunt.json", R"({"name": "Grunt"})");
        write("templates/enemies/Boss.json", R"({"name": "Boss"})");
        write("templates/weapons/Stick.json", R"({"name": "Stick"})");
        write("templates/hazards/Spikes.json", R"({"name": "Spikes"})");
    }
    void TearDown() override {
        engine::Assets::setRoot(savedRoot);
        engine::SceneLoader::clearCache();
    }
    // Parent folders are made first because an output stream does not create them. The temporary
    // stream closes at the end of its statement, so the text is on disk before a reader opens the
    // file; writing the same name again replaces the old text.
    void write(const std::string& relative, const std::string& text) {
        const std::filesystem::path file = std::filesystem::path(folder.path()) / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    /// A story "Tale" with these levels (and defaults), read as the book reads it.
    bool read(const std::string& levels, StoryTable& out, std::string& error,
              const std::string& defaults = R"({"arena": "Hall"})") {
        // Both arguments are pasted in as raw JSON, so each must be a complete value; a stray
        // bracket would test the parser instead of the story rules.
        write("stories/Tale.json", R"({"MODEINFO": {"nameUI": "A Tale", "price": 700}, "defaults": )" +
                                       defaults + R"(, "levels": )" + levels + "}");
        // The 3 stands for the story's place in the order and should come back as `indexMode`.
        return StoryBook::readStory("Tale", 3, out, error);
    }
    // Starts with an empty table and error on each call, so no message carries over between cases.
    // If the table is accepted after all, the failure prints the level text that got through.
    std::string errorOf(const std::string& levels, const std::string& defaults = R"({"arena": "Hall"})") {
        StoryTable table;
        std::string error;
        EXPECT_FALSE(read(levels, table, error, defaults)) << levels;
        return error;
    }
};

// Tuning has three layers: the group's own values win over the level's "enemy", which wins over
// the story's defaults. In level 2 the Grunt has moveSpeed 8 from its group (over the story's 5),
// power 300 from the level and health 6 from the story.
TEST_F(StoryBookTest, ALevelTakesTheStorysDefaultsPlacesItsFightersAndLaysTuningOverTuning) {
    StoryTable table;
    std::string error;
    // Asserted rather than expected, since everything below indexes into the levels this call
    // fills.
    ASSERT_TRUE(read(R"([
        {"enemies": [{"kind": "Grunt", "count": 2, "health": 7}, {"kind": "Boss", "at": [3, 4]}],
         "weapons": [{"kind": "Stick", "at": "Door", "rotation": 90}], "hazards": [{"kind": "Spikes", "at": [0, -9]}],
         "missionC": {"kind": "HEALTH_LEFT", "number": 30}},
        {"arena": "Hall", "boxer": true, "gravity": 1.5, "enemy": {"power": 300},
         "enemies": [{"kind": "Grunt", "at": ["E1", "E0"], "moveSpeed": 8}],
         "wave": {"kinds": ["Grunt", "Boss"], "supply": 4, "at": ["Door", [30, 2]], "health": 9},
         "missionC": {"kind": "COMPLETE_IN", "number": 12.5}}])",
                     table, error, R"({"arena": "Hall", "enemy": {"moveSpeed": 5, "health": 6}})"))
        << error;
    EXPECT_EQ(table.file, "stories/Tale.json");
    EXPECT_EQ(table.info.keyMode, "Tale");
    EXPECT_EQ(table.info.nameUI, "A Tale");
    EXPECT_EQ(table.info.price, 700);
    EXPECT_EQ(table.info.indexMode, 3);
    EXPECT_EQ(table.info.maxLevel, 2);  // the table's length
    ASSERT_EQ(table.levels.size(), 2u);

    const StoryLevel& first = table.levels[0];
    EXPECT_EQ(first.number, 1);
    EXPECT_EQ(first.arena, "Hall");
    EXPECT_FALSE(first.boxer);
    // Neither the level nor the defaults give a gravity, so it stays unset, while level 2 below
    // carries its own 1.5.
    EXPECT_FALSE(first.gravity);
    EXPECT_EQ(first.playerPosition, (engine::Vec2{-10, -9}));  // "Spawns" sits at (0, -1)
    ASSERT_EQ(first.enemies.size(), 3u);
    EXPECT_EQ(first.enemies[0].position, (engine::Vec2{10, -9}));  // the arena's free enemy points in order
    EXPECT_EQ(first.enemies[1].position, (engine::Vec2{16, -9}));
    EXPECT_EQ(first.enemies[2].kind, "Boss");
    // Coordinates are taken as written: [3, 4] is not moved by the offset of "Spawns", unlike a
    // point given by name.
    EXPECT_EQ(first.enemies[2].position, (engine::Vec2{3, 4}));
    EXPECT_EQ(first.enemies[0].tuning.health, 7);  // the group's
    EXPECT_EQ(first.enemies[2].tuning.health, 6);  // the story's
    EXPECT_EQ(first.enemies[2].tuning.moveSpeed, 5.0f);
    EXPECT_FALSE(first.enemies[2].tuning.power);  // the kind's own
    ASSERT_EQ(first.weapons.size(), 1u);
    // "Door" is (24, -8) inside "Spawns", so the weapon lands at (24, -9).
    EXPECT_EQ(first.weapons[0].position, (engine::Vec2{24, -9}));
    EXPECT_FLOAT_EQ(first.weapons[0].rotation, 90);
    // `at` throws on an empty list, so a lost hazard fails the test instead of reading past the
    // end; no size check comes before it.
    EXPECT_EQ(first.hazards.at(0).position, (engine::Vec2{0, -9}));
    EXPECT_FALSE(first.wave);
    EXPECT_EQ(first.missionC.kind, "HEALTH_LEFT");
    EXPECT_FLOAT_EQ(first.missionC.number, 30);

    const StoryLevel& second = table.levels[1];
    EXPECT_TRUE(second.boxer);
    EXPECT_EQ(second.gravity, 1.5f);
    // The list order decides, not the arena's order: "E1" is written first, so the first Grunt
    // stands at (16, -9) and not at E0.
    EXPECT_EQ(second.enemies.at(0).position, (engine::Vec2{16, -9}));
    EXPECT_EQ(second.enemies[0].tuning.moveSpeed, 8.0f);
    EXPECT_EQ(second.enemies[0].tuning.power, 300.0f);  // the level's
    EXPECT_EQ(second.enemies[0].tuning.health, 6);
    // Has to hold before the wave is dereferenced below.
    ASSERT_TRUE(second.wave);
    EXPECT_EQ(second.wave->kinds, (std::vector<std::string>{"Grunt", "Boss"}));
    EXPECT_EQ(second.wave->supply, 4);
    // One list may mix both ways of giving a place: the named "Door" gets the "Spawns" offset, the
    // pair [30, 2] does not.
    EXPECT_EQ(second.wave->spawnPoints, (std::vector<engine::Vec2>{{24, -9}, {30, 2}}));
    // A wave is tuned in the same layers as a group: its own 9 replaces the story's health of 6,
    // and the level's power of 300 still reaches it.
    EXPECT_EQ(second.wave->tuning.health, 9);
    EXPECT_EQ(second.wave->tuning.power, 300.0f);
    EXPECT_EQ(second.missionC.kind, "COMPLETE_IN");
}

// Messages are compared whole: the file, then the path to the field with list positions counted
// from 0, then the reason. Changing any wording in the reader means changing it here too.
TEST_F(StoryBookTest, ATableThatCannotBeUsedNamesTheFileAndTheField) {
    // `levels` becomes the value of "levels" in a story whose defaults name the arena "Hall";
    // `error` is the full expected text.
    struct Case {
        const char* levels;
        const char* error;
    };
    // Each entry has a single fault and is otherwise usable, so the order of the reader's checks
    // does not matter. Some sit just past a limit: three Grunts for the two free points E0 and E1,
    // or a health of 0 where 1 is the least.
    const Case cases[] = {
        {R"([{"arena": "Cave", "enemies": [{"kind": "Grunt"}], "missionC": {"kind": "HEALTH_LEFT", "number": 30}}])",
         "stories/Tale.json: /levels/0/arena: unknown arena \"Cave\" (there is no "
         "templates/arenas/Cave.json)"},
        {R"([{"enemies": [{"kind": "Dragon"}], "missionC": {"kind": "HEALTH_LEFT", "number": 30}}])",
         "stories/Tale.json: /levels/0/enemies/0/kind: unknown enemy kind \"Dragon\" (there is no "
         "templates/enemies/Dragon.json)"},
        {R"([{"enemies": [{"kind": "Grunt"}], "missionC": {"kind": "KILL_ALL", "number": 30}}])",
         "stories/Tale.json: /levels/0/missionC/kind: mission C is \"HEALTH_LEFT\" (health left above a "
         "percentage) or \"COMPLETE_IN\" (won within a number of seconds), not \"KILL_ALL\""},
        {R"([{"enemies": [{"kind": "Grunt"}], "missionC": {"kind": "COMPLETE_IN", "number": 200}}])",
         "stories/Tale.json: /levels/0/missionC/number: expected a number from 5 to 80"},
        {R"([{"enemies": [{"kind": "Grunt"}]}])",
         "stories/Tale.json: /levels/0: every level names its own \"missionC\""},
        {R"([{"enemies": [{"kind": "Grunt", "at": "Roof"}], "missionC": {"kind": "HEALTH_LEFT", "number": 30}}])",
         "stories/Tale.json: /levels/0/enemies/0/at: the arena \"Hall\" has no point \"Roof\""},
        {R"([{"enemies": [{"kind": "Grunt", "count": 3}], "missionC": {"kind": "HEALTH_LEFT", "number": 30}}])",
         "stories/Tale.json: /levels/0/enemies/0: the arena \"Hall\" has no free enemy point left; say where "
         "with "
         "\"at\""},
        {R"([{"enemies": [{"kind": "Grunt", "helth": 3}], "missionC": {"kind": "HEALTH_LEFT", "number": 30}}])",
         "stories/Tale.json: /levels/0/enemies/0/helth: an enemy group has no member \"helth\""},
        {R"([{"enemies": [{"kind": "Grunt", "health": 0}], "missionC": {"kind": "HEALTH_LEFT", "number": 30}}])",
         "stories/Tale.json: /levels/0/enemies/0/health: expected a whole number from 1 to 1000"},
        {R"([{"enemies": [{"kind": "Grunt"}], "weapons": [{"kind": "Bazooka", "at": "E0"}], )"
         R"("missionC": {"kind": "HEALTH_LEFT", "number": 30}}])",
         "stories/Tale.json: /levels/0/weapons/0/kind: unknown weapon \"Bazooka\" (there is no "
         "templates/weapons/Bazooka.json)"},
        {R"([{"arena": "Bare", "enemies": [{"kind": "Grunt"}], "missionC": {"kind": "HEALTH_LEFT", "number": 30}}])",
         "stories/Tale.json: /levels/0/arena: the arena \"Bare\" cannot be used: templates/arenas/Bare.json: "
         "/: an "
         "arena has a child \"Spawns\" with a point \"Player\""},
        {R"([{"enemies": [], "missionC": {"kind": "HEALTH_LEFT", "number": 30}}])",
         "stories/Tale.json: /levels/0/enemies: a level has at least one enemy"},
        {R"([{"enemies": [{"kind": "Grunt"}], "wave": {"kinds": ["Grunt"], "supply": 3}, )"
         R"("missionC": {"kind": "HEALTH_LEFT", "number": 30}}])",
         "stories/Tale.json: /levels/0/wave: missing \"at\""},
        {R"([{"music": "music/none.ogg", "enemies": [{"kind": "Grunt"}], )"
         R"("missionC": {"kind": "HEALTH_LEFT", "number": 30}}])",
         "stories/Tale.json: /levels/0/music: no music clip \"music/none.ogg\""},
        {"[]", "stories/Tale.json: /levels: a story has from 1 to 60 levels"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(errorOf(c.levels), c.error);

    // A record's derived members are written nowhere but where they come from.
    write("stories/Tale.json", R"({"MODEINFO": {"nameUI": "T", "price": 0, "maxLevel": 15}, "levels": []})");
    // The file above also has an empty "levels", which the last case shows to be an error by
    // itself. The message expected here names `maxLevel`, so the record is judged before the
    // levels.
    StoryTable table;
    std::string error;
    EXPECT_FALSE(StoryBook::readStory("Tale", 0, table, error));
    EXPECT_EQ(error,
              "stories/Tale.json: /MODEINFO/maxLevel: maxLevel comes from the table (the file name, its "
              "number of levels, the story order)");
    // `error` still holds the previous message; the exact comparison shows that it is replaced and
    // not added to.
    EXPECT_FALSE(StoryBook::readStory("Missing", 0, table, error));
    EXPECT_EQ(error, "stories/Missing.json: no such file");
}

TEST_F(StoryBookTest, TheBookKeepsTheOrderAndAStoryWhoseTableFailsHasNoLevels) {
    // This list sets the order: "Tale" gets index 0 and "Broken" index 1.
    write("stories/stories.json", R"({"stories": ["Tale", "Broken"]})");
    write("stories/Tale.json",
          R"({"MODEINFO": {"nameUI": "A Tale", "price": 0}, "defaults": {"arena": "Hall"},
        "levels": [{"enemies": [{"kind": "Grunt"}], "missionC": {"kind": "HEALTH_LEFT", "number": 30}},
                   {"enemies": [{"kind": "Boss"}], "missionC": {"kind": "COMPLETE_IN", "number": 30}}]})");
    // The record is usable and only "levels" has the wrong type, so the story can keep its place
    // in the book without any levels.
    write("stories/Broken.json", R"({"MODEINFO": {"nameUI": "Broken", "price": 10}, "levels": 3})");
    std::vector<std::string> errors;
    // One bad table adds an error and does not end the reading.
    const StoryBook book = StoryBook::read(errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "stories/Broken.json: /levels: expected an array, found a number");
    ASSERT_EQ(book.stories().size(), 2u);
    EXPECT_EQ(book.stories()[1].info.keyMode, "Broken");
    EXPECT_TRUE(book.stories()[1].levels.empty());
    // A scene name is the story's key, an underscore and the level's number counted from 1;
    // "Broken" adds none.
    EXPECT_EQ(book.sceneNames(), (std::vector<std::string>{"Tale_1", "Tale_2"}));
    const StoryTable* story = nullptr;
    ASSERT_NE(book.level("Tale_2", &story), nullptr);
    // The story handed back is the book's own entry, not a copy, so the pointer must not be used
    // after the book is gone.
    EXPECT_EQ(story, &book.stories()[0]);
    // Past the end, below the first, a leading zero, no digits, a story without levels, no
    // underscore, an unknown story: only the exact spelling from `sceneNames` finds a level.
    for (const char* missing : {"Tale_3", "Tale_0", "Tale_02", "Tale_", "Broken_1", "Tale", "Nowhere_1"})
        EXPECT_EQ(book.level(missing), nullptr) << missing;
    const std::vector<MODEINFO> records = book.records();
    // The next key follows the listed order, so it names "Broken" even though that table failed.
    EXPECT_EQ(records[0].keyNext, "Broken");
    EXPECT_EQ(records[0].maxLevel, 2);
    EXPECT_EQ(records[1].keyNext, "");
    EXPECT_EQ(records[1].indexMode, 1);
}

}  // namespace
