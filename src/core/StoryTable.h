#pragma once
// One story as its table describes it (assets/stories/<Key>.json): its record for the story
// selection and its levels, each level what its scene is composed from. The reader of the files is
// StoryBook; the scenes are made by LevelComposer. docs/content.md describes the file.

#include "core/MODEINFO.h"
#include "engine/core/Math.h"

#include <optional>
#include <string>
#include <vector>

/// The values the level gives an enemy over those of its kind's template (each optional: unset
/// keeps the template's). Their fields: MovementScript.moveSpeed, EnemyMovement.rangeAttack,
/// MovementScript.power, HealthScript.health.
struct EnemyTuning {
    std::optional<float> moveSpeed;
    std::optional<float> rangeAttack;
    std::optional<float> power;
    std::optional<int> health;

    /// These values, each replaced by `over`'s where that one is set.
    EnemyTuning overlaid(const EnemyTuning& over) const;
    bool empty() const { return !moveSpeed && !rangeAttack && !power && !health; }
};

/// An enemy standing in the arena when the level opens.
struct LevelEnemy {
    std::string kind;  // its template: enemies/<kind>
    engine::Vec2 position;
    EnemyTuning tuning;  // the story's, the level's and its group's, in that order
};

/// A weapon or a hazard lying in the arena.
struct LevelItem {
    std::string kind;  // its template: weapons/<kind> or hazards/<kind>
    engine::Vec2 position;
    float rotation = 0.0f;  // degrees
};

/// The supply of a wave level: enemies brought one by one after the first ones fall.
struct LevelWave {
    std::vector<std::string> kinds;  // drawn at random for each enemy of the supply
    int supply = 0;
    std::vector<engine::Vec2> spawnPoints;  // the farthest from the player is used
    EnemyTuning tuning;
};

/// The level's third mission: health left above a percentage, or the match decided in time.
struct LevelMission {
    std::string kind;  // "HEALTH_LEFT" or "COMPLETE_IN"
    float number = 0.0f;
};

struct StoryLevel {
    int number = 0;                // 1 for the first
    std::string arena;             // templates/arenas/<arena>
    std::string background;        // templates/backgrounds/<background>; empty: the camera's plain backdrop
    std::string music;             // the match music clip, such as "music/ninja.ogg"
    bool boxer = false;            // boxer mode (GUIManager.modeBoxer)
    std::optional<float> gravity;  // MovementScript.gravity of every fighter; unset keeps the templates'
    engine::Vec2 playerPosition;
    std::vector<LevelEnemy> enemies;
    std::vector<LevelItem> weapons;
    std::vector<LevelItem> hazards;
    std::optional<LevelWave> wave;
    LevelMission missionC;
};

struct StoryTable {
    MODEINFO info;     // keyMode, nameUI, maxLevel (the number of levels), price, imageMode, indexMode
    std::string file;  // "stories/<Key>.json"
    std::vector<StoryLevel> levels;
};
