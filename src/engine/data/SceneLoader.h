#pragma once
// Builds objects from scene and template files (JSON under assets/) and from templates made in code.
//
// An object:  {"name": "Head", "tag": "Player", "layer": "Player1", "active": true,
//              "position": [x, y] or [x, y, z], "rotation": degrees, "scale": [x, y] or s,
//              "keepAcrossLoads": false,
//              "components": [{"type": "HealthScript", "health": 100, "ragdoll": "Fighter/Body"}],
//              "children": [ ...objects... ]}
// A template instance: {"template": "Fighters/Player", "name": "Player", "position": [..],
//              "overrides": [{"path": "Head", "component": "SwapColorOnHit", "index": 0,
//                             "fields": {"colorHit": "#FF0000"}},
//                            {"path": "Head/Hat", "active": false},
//                            {"path": "Hand", "children": [ ...objects... ]}],
//              "components": [ ...components... ], "children": [ ...objects... ]}
//   An instance's "components" and "children" are added to its root, and an override's "children" to
//   the object at its path, after the template's own; what they add is written as in this file
//   (references inside it name objects of this file, as the overrides' fields do).
// A scene file: {"objects": [ ...objects... ]}; a template file: one object (its root).
// A scene may also name a base, a scene document under templates/ whose objects come first and share
// the scene's references ({"base": "scenes/Fight", "objects": [...]}), override objects of its own or
// of its base ({"overrides": [{"path": "GUI_", "component": "GUIManager", "fields": {...}}]}: the path
// starts at a root object), and define templates of its own ({"templates": {"levels/Wave": {...}}}),
// which take precedence over files of the same path until the next scene is staged.
// References name objects by path inside the same file: in a scene the first part is a root
// object's name ("Canvas/PausePanel"), in a template paths start below the root ("" is the root).
// Keys starting with "_" are comments. Any error refuses the whole load and names the file and the
// JSON path of the fault; nothing of a refused load stays in the world.

#include "engine/core/Math.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class DataNode;
class SceneObject;
class World;

struct SpawnPose {
    Vec3 position;
    float rotation = 0.0f;
};

class SceneLoader {
public:
    /// Fills the (staged) root of a template made in code: add children with
    /// world.createObject(name, &root) and components with addComponent; hooks run after it returns.
    using TemplateBuilder = std::function<void(SceneObject& root)>;

    /// Registers a template made in code under a path; it takes precedence over a file of that path.
    static void registerTemplate(std::string path, TemplateBuilder builder);
    static void unregisterTemplate(std::string_view path);
    static bool templateExists(std::string_view path);

    /// Creates a copy of a template (under `parent`, at `pose` if given). onCreate (and onEnable) of
    /// every component has run when it returns. nullptr, with the error logged, when it fails.
    static SceneObject* instantiate(World& world, std::string_view path, SceneObject* parent = nullptr,
                                    std::optional<SpawnPose> pose = std::nullopt);

    /// Builds a scene file's objects without running hooks (commit them with World::commit).
    static bool stageSceneFile(World& world, const std::string& file, const std::string& displayName,
                               std::vector<SceneObject*>& roots, std::string& error);
    static bool stageSceneText(World& world, std::string_view text, const std::string& displayName,
                               std::vector<SceneObject*>& roots, std::string& error);
    /// The same for a scene document made in code (a composed level); `displayName` names it in errors.
    static bool stageSceneDocument(World& world, const DataNode& document, const std::string& displayName,
                                   std::vector<SceneObject*>& roots, std::string& error);

    /// Forgets parsed template files (they are read again on next use) and the active scene's own
    /// templates.
    static void clearCache();
};

}  // namespace engine
