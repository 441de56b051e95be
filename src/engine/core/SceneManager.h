#pragma once
// Scene loading by name or build index. A load asked for during a frame happens at the end of that
// frame: every object not kept across loads is destroyed, then the new scene's objects are created.
// Scenes come from code-registered builders (tests), from the installed composer (story levels
// "Key_N" composed from their tables), or from assets/scenes/<name>.json, read by the data module's
// scene file reader (SceneFileReader.h). A composed or file scene is built and checked before the
// current scene goes, so a refused one leaves it standing.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Project;
class World;

class SceneManager {
public:
    /// Creates a scene's objects (they get their hooks as they are made).
    using SceneBuilder = std::function<void(World&)>;

    SceneManager(World& world, const Project& project);

    void registerScene(std::string name, SceneBuilder builder);
    /// True when a load of this name can succeed (a builder, the composer or a file).
    bool sceneExists(std::string_view name) const;

    /// Asks for a load at the end of the frame; false (and an error in the log) for an unknown scene.
    bool load(std::string_view name);
    bool load(int buildIndex);
    /// Loads at once (start-up and tests); false when the scene is unknown or its file is refused.
    bool loadNow(std::string_view name);

    bool hasPendingLoad() const { return pending_.has_value(); }
    /// Runs a pending load (the engine calls this at the end of the frame).
    void processPendingLoad();

    const std::string& activeSceneName() const { return active_; }
    /// The active scene's build index, or -1 when it is not in the build list.
    int activeSceneIndex() const;
    /// Counts completed loads.
    int loadCount() const { return loadCount_; }

    /// Called around each load (engine modules hook in here).
    std::function<void()> beforeUnload;
    std::function<void()> afterLoad;

private:
    bool perform(const std::string& name);

    World& world_;
    const Project& project_;
    std::map<std::string, SceneBuilder, std::less<>> builders_;
    std::optional<std::string> pending_;
    std::string active_;
    int loadCount_ = 0;
};

}  // namespace engine
