// Data files that ask too much: numbers beyond range, nesting, fan-out, pools and recursion through
// pools. Each is refused with an error that names the file and the JSON pointer, within bounded
// memory and stack, and leaves nothing behind.
#include "engine/core/Engine.h"
#include "engine/core/Limits.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/data/ProjectFile.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/Settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using namespace engine;

// A pool as the game's pools are: `size` copies of `pref` made when it is created.
struct Pool : Behaviour {
    TemplateRef pref;
    int size = 0;
    int made = 0;
    // Runs while the pool's own object is being created, so a template that holds a pool nests one
    // instantiate call inside another. Copies that could not be made are left out of the count,
    // and the loop goes on.
    void onCreate() override {
        for (int i = 0; i < size; ++i)
            if (SceneLoader::instantiate(object().world(), pref.path, &object())) ++made;
    }
};

// Registered when the program starts, before the first test, so the JSON below can name the type.
// The range is checked while the file is read, so a size outside it is refused before onCreate
// could loop over it.
const ComponentType<Pool> poolType("TestLimitPool", [](auto& t) {
    t.field("pref", &Pool::pref).field("size", &Pool::size, FieldRange{0, kMaxPoolSize});
});

// Gives each test its own asset root, with an engine that starts without objects. The asset root
// and the template cache are shared by the whole process, so both are reset before and after each
// test.
class DataLimitsTest : public testing::Test {
protected:
    std::filesystem::path root;
    std::string savedRoot;
    Engine engine;

    void SetUp() override {
        // Named after the running test and emptied first, so files from an earlier run cannot
        // change the result.
        root = std::filesystem::path(LIMBFALL_TEST_BINARY_DIR) / "data-limits-test" /
               testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "templates");
        // Read before setRoot replaces it, so that TearDown can put it back.
        savedRoot = Assets::root();
        Assets::setRoot(root.string());
        // A template cached under another root could otherwise be used in place of this test's
        // file of the same name.
        SceneLoader::clearCache();
    }
    void TearDown() override {
        Assets::setRoot(savedRoot);
        SceneLoader::clearCache();
    }
    // The path is relative to the test's root, where SetUp makes only the templates folder.
    void write(const std::string& relative, const std::string& text) {
        std::ofstream(root / relative) << text;
    }
};

// Opens one object per level and then closes them all. Two levels give {"objects": [{"name": "L",
// "children": [{"name": "L", "children": []}]}]}.
std::string nestedChildren(int levels) {
    std::string text = R"({"objects": [)";
    for (int i = 0; i < levels; ++i)
        text += R"({"name": "L", "children": [)";
    for (int i = 0; i < levels; ++i)
        text += "]}";
    return text + "]}";
}

// A flat list with a comma before each object but the first. The std::string is needed because two
// character pointers cannot be added.
std::string manyObjects(std::size_t count) {
    std::string text = R"({"objects": [)";
    for (std::size_t i = 0; i < count; ++i)
        text += (i ? "," : "") + std::string(R"({"name": "O"})");
    return text + "]}";
}

// The error is checked at both ends because the pointer between them can be very long, as in the
// nesting case.
struct LimitCase {
    const char* name;
    std::string text;
    std::string errorStart;  // the error begins with this
    std::string errorEnd;    // and ends with this
};

TEST_F(DataLimitsTest, SceneFilesBeyondTheLimitsAreRefusedWithTheFileAndThePointer) {
    const std::string file = "scenes/Test.json: ";
    // 1e400 is beyond the largest double, about 1.8e308. 2147483647 still fits an int, so it is
    // the field's range that refuses it, not its type. Array positions count from 0, so the first
    // object over the limit of 20000 is /objects/20000.
    const LimitCase cases[] = {
        {"NumberBeyondADouble", R"({"objects": [{"name": "A", "position": [1e400, 0]}]})",
         file + "/objects/0/position/0: the number 1e400 is out of range", ""},
        {"NegativeNumberBeyondADouble", R"({"objects": [{"name": "A"}, {"name": "B", "rotation": -1e400}]})",
         file + "/objects/1/rotation: the number -1e400 is out of range", ""},
        {"NumberBeyondADoubleInAField",
         R"({"objects": [{"name": "A", "components": [{"type": "TestLimitPool", "size": 1e999}]}]})",
         file + "/objects/0/components/0/size: the number 1e999 is out of range", ""},
        {"NestingTenThousandDeep", nestedChildren(10000), file + "/objects/0/children/0/children/0/",
         ": nested deeper than 128 levels"},
        {"PoolOfTwoBillion",
         R"({"objects": [{"name": "A", "components": [{"type": "TestLimitPool", "size": 2147483647}]}]})",
         file + "/objects/0/components/0/size: 2147483647 is outside 0 to 1024", ""},
        {"NegativePool",
         R"({"objects": [{"name": "A", "components": [{"type": "TestLimitPool", "size": -1}]}]})",
         file + "/objects/0/components/0/size: -1 is outside 0 to 1024", ""},
        {"MoreObjectsThanALoadMayMake", manyObjects(kMaxObjectsPerLoad + 1),
         file + "/objects/20000: more than 20000 objects in one load", ""},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<SceneObject*> roots;
        std::string error;
        EXPECT_FALSE(SceneLoader::stageSceneText(engine.world(), c.text, "scenes/Test.json", roots, error));
        // Failures print at most 300 characters, as the pointer of the deeply nested case would
        // flood the output.
        EXPECT_EQ(error.substr(0, c.errorStart.size()), c.errorStart) << error.substr(0, 300);
        EXPECT_TRUE(error.ends_with(c.errorEnd)) << error.substr(0, 300);
        // A refused file hands back no roots and leaves no objects in the world, so the next case
        // can use the same engine.
        EXPECT_TRUE(roots.empty());
        EXPECT_EQ(engine.world().objectCount(), 0u);
    }
    // Just inside the limits, the same kinds load.
    std::vector<SceneObject*> roots;
    std::string error;
    // Exactly the limit, one object fewer than the refused case above, so a check that is off by
    // one fails here.
    EXPECT_TRUE(SceneLoader::stageSceneText(engine.world(), manyObjects(kMaxObjectsPerLoad),
                                            "scenes/Test.json", roots, error))
        << error;
    // Staging hands back the roots without finishing the load; commit gives them to the world, and
    // the objects are counted after it.
    engine.world().commit(roots);
    EXPECT_EQ(engine.world().objectCount(), kMaxObjectsPerLoad);
}

TEST_F(DataLimitsTest, TemplatesThatFanOutAreRefusedBeforeTheyExhaustMemory) {
    // Ten copies of the next level on each of eight levels: a hundred million objects if allowed.
    for (int level = 0; level < 8; ++level) {
        // Each file below the last level lists the next level ten times, and level 7 is a leaf. No
        // single file comes near the limit, so the objects have to be counted across the whole
        // load.
        std::string children;
        for (int i = 0; i < 10; ++i)
            children +=
                std::string(i ? "," : "") + R"({"template": "Fan)" + std::to_string(level + 1) + R"("})";
        write("templates/Fan" + std::to_string(level) + ".json",
              level == 7 ? R"({"name": "Leaf"})" : R"({"children": [)" + children + "]}");
    }
    LogCapture log;
    EXPECT_EQ(SceneLoader::instantiate(engine.world(), "Fan0"), nullptr);
    // The failure is reported once, not again at each level it passes on the way out.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.lines()[0].text.ends_with(": more than 20000 objects in one load"))
        << log.lines()[0].text;
    // Checks only that the message names one of the Fan files, not at which level the limit was
    // reached.
    EXPECT_EQ(log.lines()[0].text.rfind("Cannot create \"Fan0\": templates/Fan", 0), 0u)
        << log.lines()[0].text;
    EXPECT_EQ(engine.world().objectCount(), 0u);
}

TEST_F(DataLimitsTest, APoolWhoseTemplateHoldsTheSamePoolStopsAtTheInstantiationDepth) {
    // Each Loop object creates one more Loop below itself from its pool's onCreate.
    write("templates/Loop.json", R"({"components": [{"type": "TestLimitPool", "pref": "Loop", "size": 1}]})");
    LogCapture log;
    SceneObject* first = SceneLoader::instantiate(engine.world(), "Loop");
    ASSERT_NE(first, nullptr);
    // Calls 1 to 16 each make an object. The 17th is refused, logs the error and returns null, so
    // the innermost pool stays empty while the outer 16 objects remain and the first call still
    // succeeds.
    EXPECT_EQ(engine.world().objectCount(), static_cast<std::size_t>(kMaxInstantiationDepth));
    EXPECT_EQ(log.count(LogLevel::Error,
                        "Cannot create \"Loop\": templates are created inside each other more "
                        "than 16 deep (does one create itself?)"),
              1);
}

TEST_F(DataLimitsTest, ProjectAndSettingsFilesNameTheFileAndThePointerToo) {
    Project project;
    std::string error;
    EXPECT_FALSE(ProjectFile::loadFromText(
        project, R"({"tags": [], "layers": {"0": "Default"}, "buildList": ["Start"], "gravity": [0, 1e400]})",
        "project.json", error));
    // The pointer names the second element of gravity, as positions count from 0. The project
    // loader returns its error in a string, while the settings loader below writes it to the log.
    EXPECT_EQ(error, "project.json: /gravity/1: the number 1e400 is out of range");

    LogCapture log;
    EXPECT_FALSE(Settings::loadText(R"({"settingsListUrl": "", "retries": 1e400})", "settings.json"));
    EXPECT_TRUE(log.contains(
        LogLevel::Error,
        "The settings cannot be used: settings.json: /retries: the number 1e400 is out of range"))
        << (log.lines().empty() ? "" : log.lines()[0].text);
}

}  // namespace
