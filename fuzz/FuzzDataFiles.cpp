// The game's data files on any bytes: a scene (with templates, references, bindings, pools), a
// template, a story's table (and the scenes of its levels), project.json and settings.json are read
// whole or refused with an error that names the file, and a refused scene leaves nothing in the world. Limits
// hold: no load takes more objects than it may, however the text nests or fans out.
#include "core/LevelComposer.h"
#include "core/StoryBook.h"
#include "engine/core/Engine.h"
#include "engine/core/Limits.h"
#include "engine/core/Log.h"
#include "engine/core/Project.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/data/ProjectFile.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/Settings.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace {

enum class Mood { Calm, Angry };

// A component with a field of every kind a scene can set, and a pool that instantiates its template.
struct Everything : engine::Behaviour {
    bool flag = false;
    int count = 0;
    float speed = 0;
    std::string label;
    engine::Color tint;
    engine::Vec2 offset;
    engine::Vec3 point;
    Mood mood = Mood::Calm;
    engine::AngleLimits limits;
    engine::Handle<engine::SceneObject> partner;
    engine::Handle<Everything> peer;
    engine::TemplateRef pref;
    int poolSize = 0;
    std::vector<float> weights;
    engine::Signal onClick;
    void Hit(int) {}
    void onCreate() override {
        for (int i = 0; i < poolSize; ++i)
            engine::SceneLoader::instantiate(object().world(), pref.path, &object());
    }
};

const engine::ComponentType<Everything> type("Everything", [](auto& t) {
    engine::registerEnum<Mood>({{"Calm", Mood::Calm}, {"Angry", Mood::Angry}});
    t.field("flag", &Everything::flag)
        .field("count", &Everything::count)
        .field("speed", &Everything::speed)
        .field("label", &Everything::label)
        .field("tint", &Everything::tint)
        .field("offset", &Everything::offset)
        .field("point", &Everything::point)
        .field("mood", &Everything::mood)
        .field("limits", &Everything::limits)
        .field("partner", &Everything::partner)
        .field("peer", &Everything::peer)
        .field("pref", &Everything::pref)
        .field("poolSize", &Everything::poolSize, engine::FieldRange{0, 1})  // a chain: depth, not width
        .field("weights", &Everything::weights)
        .field("onClick", &Everything::onClick)
        .op("Hit", &Everything::Hit);
});

struct Setup {
    engine::Engine engine;
    std::string folder;
    Setup() {
        engine::log::setQuiet(true);
        folder =
            std::filesystem::temp_directory_path() / ("limbfall-fuzz-data-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder + "/templates/Kit");
        // Templates a fuzzed scene can name, one of them a pool of itself.
        std::ofstream(folder + "/templates/Kit/Part.json")
            << R"({"name": "Part", "children": [{"name": "Tip"}]})";
        std::ofstream(folder + "/templates/Kit/Loop.json")
            << R"({"components": [{"type": "Everything", "pref": "Kit/Loop", "poolSize": 1}]})";
        // What a fuzzed story table can name: an arena with its points, an enemy kind, a weapon.
        for (const char* sub : {"/templates/arenas", "/templates/enemies", "/templates/weapons",
                                "/templates/scenes", "/stories"})
            std::filesystem::create_directories(folder + sub);
        std::ofstream(folder + "/templates/arenas/Hall.json") << R"({"name": "Arena", "children": [
            {"name": "Spawns", "children": [{"name": "Player", "position": [-4, 0]},
                                            {"name": "E0", "position": [4, 0]}, {"name": "E1", "position": [8, 0]}]}]})";
        std::ofstream(folder + "/templates/enemies/Grunt.json") << R"({"name": "Grunt", "tag": "Enemy"})";
        std::ofstream(folder + "/templates/weapons/Stick.json") << R"({"name": "Stick"})";
        std::ofstream(folder + "/templates/scenes/StoryLevel.json") << R"({"objects": [{"name": "GUI_"}]})";
        engine::Assets::setRoot(folder);
        engine.project().addTag("Enemy");
        engine.project().setLayerName(8, "Player1");
    }
    ~Setup() { std::filesystem::remove_all(folder); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Setup setup;
    engine::World& world = setup.engine.world();
    std::string_view text(reinterpret_cast<const char*>(data), size);

    std::vector<engine::SceneObject*> roots;
    std::string error;
    if (engine::SceneLoader::stageSceneText(world, text, "scenes/Fuzz.json", roots, error)) {
        if (roots.size() > engine::kMaxObjectsPerLoad) __builtin_trap();
        world.commit(roots);
        if (world.objectCount() > engine::kMaxLiveObjects) __builtin_trap();
    } else {
        if (error.rfind("scenes/Fuzz.json", 0) != 0 || world.objectCount() != 0) __builtin_trap();
    }
    world.unloadScene();

    // The same bytes as a template file, instantiated by path.
    std::ofstream(setup.folder + "/templates/Kit/Fuzzed.json", std::ios::binary | std::ios::trunc) << text;
    engine::SceneLoader::clearCache();
    engine::SceneLoader::instantiate(world, "Kit/Fuzzed");
    world.unloadScene();

    // The same bytes as a story's table; every level of a table that reads is composed and loaded.
    std::ofstream(setup.folder + "/stories/Fuzz.json", std::ios::binary | std::ios::trunc) << text;
    StoryTable story;
    if (StoryBook::readStory("Fuzz", 0, story, error)) {
        for (const StoryLevel& level : story.levels) {
            roots.clear();
            if (engine::SceneLoader::stageSceneDocument(world, LevelComposer::compose(story, level),
                                                        "Fuzz level", roots, error))
                world.commit(roots);
            world.unloadScene();
        }
    } else if (error.rfind("stories/Fuzz.json", 0) != 0) {
        __builtin_trap();
    }

    engine::Project project;
    if (!engine::ProjectFile::loadFromText(project, text, "project.json", error) &&
        error.rfind("project.json", 0) != 0)
        __builtin_trap();
    engine::Settings::loadText(text, "settings.json");
    engine::Settings::clear();
    return 0;
}
