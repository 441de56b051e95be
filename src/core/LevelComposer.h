#pragma once
// Makes the scene of a story level ("Classic_3") from its story's table: the shared story-level
// scene (templates/scenes/StoryLevel.json, itself on the fight scene every match stands on) with the
// level's arena, background, fighters, weapons, hazards, wave, mission and music. The result is a
// scene document that the scene loader reads as it reads a file, so a composed level is the same
// tree of objects a written one would be. Installed as the scene manager's composer when the game is
// linked, so every binary loads story levels by name.

#include "core/StoryTable.h"
#include "engine/core/SceneFileReader.h"
#include "engine/data/DataNode.h"

class LevelComposer final : public engine::SceneFileReader {
public:
    /// The scene document of one level.
    static engine::DataNode compose(const StoryTable& story, const StoryLevel& level);

    bool exists(std::string_view scene) const override;
    bool stage(engine::World& world, std::string_view scene, std::vector<engine::SceneObject*>& roots,
               std::string& error) const override;
    std::vector<std::string> sceneNames() const override;
};
