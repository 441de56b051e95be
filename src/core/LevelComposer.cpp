/*
 * Turns a story level's record into a scene document in memory and hands it to the scene loader.
 * stage looks the scene name up in the shared StoryBook, compose builds the document from the
 * table and level found, and stageSceneDocument receives the result. compose gathers objects,
 * overrides and templates in three separate nodes and moves them into the document at the end, so
 * anything added to them must come before that. LevelComposer adds no fields of its own, so one
 * constant instance can serve the whole process.
 */
#include "core/LevelComposer.h"

#include "core/StoryBook.h"
#include "engine/data/SceneLoader.h"

namespace {

using engine::DataNode;

const LevelComposer composer;
// The comma expression runs the installation during static initialisation and then yields true for
// the variable. The composer stands above it because its address is handed over here, and its
// static storage keeps that pointer valid while the process runs.
const bool installed = (engine::SceneFileReader::installComposer(&composer), true);

DataNode point(engine::Vec2 p) { return DataNode::array({p.x, p.y}); }

DataNode fieldsOverride(const char* path, const char* component, DataNode fields) {
    DataNode o = DataNode::object();
    o.set("path", path).set("component", component).set("fields", std::move(fields));
    return o;
}

/// The overrides that give a fighter the level's tuning and gravity.
DataNode fighterOverrides(const EnemyTuning& tuning, const std::optional<float>& gravity) {
    DataNode overrides = DataNode::array();
    // Speed, power and gravity are fields of the same component, so they are collected first and
    // pushed as one override. With only a move speed and a gravity set, the result is a single
    // MovementScript entry with two fields; with nothing set the array stays empty.
    DataNode movement = DataNode::object();
    if (tuning.moveSpeed) movement.set("moveSpeed", *tuning.moveSpeed);
    if (tuning.power) movement.set("power", *tuning.power);
    if (gravity) movement.set("gravity", *gravity);
    if (movement.size()) overrides.push(fieldsOverride("", "MovementScript", std::move(movement)));
    if (tuning.rangeAttack)
        overrides.push(
            fieldsOverride("", "EnemyMovement", DataNode::object().set("rangeAttack", *tuning.rangeAttack)));
    if (tuning.health)
        overrides.push(fieldsOverride("", "HealthScript", DataNode::object().set("health", *tuning.health)));
    return overrides;
}

DataNode instance(const std::string& templatePath, const std::string& name, engine::Vec2 at,
                  DataNode overrides = {}) {
    DataNode o = DataNode::object();
    o.set("template", templatePath).set("name", name).set("position", point(at));
    // An empty list is not written at all, so callers can pass the result of fighterOverrides
    // without checking it.
    if (overrides.size()) o.set("overrides", std::move(overrides));
    return o;
}

/// "Enemy", "Enemy (1)", "Enemy (2)", ...
std::string numbered(const std::string& name, int index) {
    return index == 0 ? name : name + " (" + std::to_string(index) + ")";
}

}  // namespace

DataNode LevelComposer::compose(const StoryTable& story, const StoryLevel& level) {
    // Used below only as part of the wave's template paths, which keeps them separate for each
    // level.
    const std::string scene = StoryBook::sceneName(story.info.keyMode, level.number);
    DataNode doc = DataNode::object();
    doc.set("_about",
            story.info.nameUI + " level " + std::to_string(level.number) + ", composed from " + story.file);
    doc.set("base", "scenes/StoryLevel");
    DataNode objects = DataNode::array();
    DataNode overrides = DataNode::array();
    DataNode templates = DataNode::object();

    if (!level.background.empty())
        objects.push(DataNode::object()
                         .set("template", "backgrounds/" + level.background)
                         .set("name", "StoryBackground")
                         .set("position", point({0, 0})));
    objects.push(DataNode::object().set("template", "arenas/" + level.arena).set("name", "Arena"));
    // The player gets an empty tuning, so the level's gravity is the only fighter value that
    // reaches it.
    objects.push(instance(level.boxer ? "fighters/PlayerBoxer" : "fighters/Player", "Player",
                          level.playerPosition, fighterOverrides({}, level.gravity)));
    for (std::size_t i = 0; i < level.enemies.size(); ++i) {
        const LevelEnemy& enemy = level.enemies[i];
        // The number is the position in the whole enemy list, whatever the kind, so the third
        // enemy is "Enemy (2)" even when it is the first of its kind.
        objects.push(instance("enemies/" + enemy.kind, numbered("Enemy", static_cast<int>(i)), enemy.position,
                              fighterOverrides(enemy.tuning, level.gravity)));
    }
    // Weapons and hazards differ only in their template folder. The suffix is the list position
    // and not a count per kind: the kinds a, b, a become "a", "b (1)" and "a (2)".
    auto items = [&](const std::vector<LevelItem>& list, const char* folder) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            DataNode o = instance(std::string(folder) + "/" + list[i].kind,
                                  numbered(list[i].kind, static_cast<int>(i)), list[i].position);
            // Rotation is written only when it differs from zero, which keeps unrotated items
            // short.
            if (list[i].rotation != 0.0f) o.set("rotation", list[i].rotation);
            objects.push(std::move(o));
        }
    };
    items(level.weapons, "weapons");
    items(level.hazards, "hazards");

    if (level.wave) {
        // The supply is copied from templates while the level is open: one per kind, with the
        // level's tuning, defined by the scene itself.
        DataNode kinds = DataNode::array();
        for (const std::string& kind : level.wave->kinds) {
            // The same path is the key under templates and the entry in the spawner's enemies
            // list, so both must come from this one string. For the scene "Classic_3" it starts
            // with "levels/Classic_3/".
            const std::string path = "levels/" + scene + "/" + kind;
            DataNode tuned = DataNode::object();
            tuned.set("template", "enemies/" + kind).set("name", kind);
            DataNode o = fighterOverrides(level.wave->tuning, level.gravity);
            if (o.size()) tuned.set("overrides", std::move(o));
            templates.set(path, std::move(tuned));
            kinds.push(path);
        }
        DataNode points = DataNode::array();
        DataNode refs = DataNode::array();
        // Each reference spells out the nesting built further down: WaveSpawner, its child
        // SpawnPoints, then the point itself. Renaming one of these objects means changing the
        // reference too. The first point is "Spawn0".
        for (std::size_t i = 0; i < level.wave->spawnPoints.size(); ++i) {
            const std::string name = "Spawn" + std::to_string(i);
            points.push(
                DataNode::object().set("name", name).set("position", point(level.wave->spawnPoints[i])));
            refs.push("WaveSpawner/SpawnPoints/" + name);
        }
        DataNode spawner = DataNode::object();
        spawner.set("type", "VikingSpawnEnemy")
            .set("enemies", std::move(kinds))
            .set("maxEnemy", level.wave->supply);
        spawner.set("posSpawn", std::move(refs));
        objects.push(
            DataNode::object()
                .set("name", "WaveSpawner")
                .set("components", DataNode::array({std::move(spawner)}))
                .set(
                    "children",
                    DataNode::array(
                        {DataNode::object().set("name", "SpawnPoints").set("children", std::move(points))})));
        // Set only for levels with a wave; other levels leave this field of the EnemiesManager
        // alone.
        overrides.push(
            fieldsOverride("GameManager", "EnemiesManager", DataNode::object().set("SpawnSmooth", true)));
    }

    DataNode mission = DataNode::object();
    // The kind decides which field takes the number. HEALTH_LEFT with 50 sets rate_health_left to
    // 50, while every other kind puts its number into completeInSeconds, so a new kind with
    // another meaning needs its own case here.
    mission.set("missC", level.missionC.kind);
    mission.set(level.missionC.kind == "HEALTH_LEFT" ? "rate_health_left" : "completeInSeconds",
                level.missionC.number);
    overrides.push(fieldsOverride("MissionManager", "MissionManager", std::move(mission)));
    if (level.boxer)
        overrides.push(fieldsOverride("GUI_", "GUIManager", DataNode::object().set("modeBoxer", true)));
    if (!level.music.empty())
        overrides.push(
            fieldsOverride("Audio", "MusicManager", DataNode::object().set("GamePlay", level.music)));
    // Templates exist only when a wave listed at least one kind; otherwise the key is left out.
    if (templates.size()) doc.set("templates", std::move(templates));
    doc.set("objects", std::move(objects)).set("overrides", std::move(overrides));
    return doc;
}

bool LevelComposer::exists(std::string_view scene) const {
    return StoryBook::shared().level(scene) != nullptr;
}

bool LevelComposer::stage(engine::World& world, std::string_view scene,
                          std::vector<engine::SceneObject*>& roots, std::string& error) const {
    const StoryTable* story = nullptr;
    // The lookup also reports the table that owns the level through its second argument. That
    // pointer is used only after the level is known to be found.
    const StoryLevel* level = StoryBook::shared().level(scene, &story);
    if (!level) {
        error = "no story level \"" + std::string(scene) + "\"";
        return false;
    }
    // A label made of the table's file and the level number, passed to the loader along with the
    // document.
    const std::string name = story->file + " level " + std::to_string(level->number);
    return engine::SceneLoader::stageSceneDocument(world, compose(*story, *level), name, roots, error);
}

std::vector<std::string> LevelComposer::sceneNames() const { return StoryBook::shared().sceneNames(); }
