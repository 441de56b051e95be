/*
 * Turns a scene name into a loaded scene. A normal load checks the name and records it; the
 * recorded request is carried out later by processPendingLoad, while loadNow goes straight on.
 * Both end in perform, which picks the source, swaps the scenes and calls the two callbacks around
 * the swap.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Log.h"
#include "engine/core/Project.h"
#include "engine/core/SceneFileReader.h"
#include "engine/core/World.h"

namespace engine {

SceneManager::SceneManager(World& world, const Project& project) : world_(world), project_(project) {}

void SceneManager::registerScene(std::string name, SceneBuilder builder) {
    builders_[std::move(name)] = std::move(builder);
}

bool SceneManager::sceneExists(std::string_view name) const {
    if (name.empty()) return false;
    // The sources are asked in the order perform uses: builder, composer, then file reader. A
    // builder therefore hides a composed scene or file of the same name.
    if (builders_.count(name)) return true;
    if (const SceneFileReader* composer = SceneFileReader::composer(); composer && composer->exists(name))
        return true;
    const SceneFileReader* files = SceneFileReader::installed();
    return files && files->exists(name);
}

bool SceneManager::load(std::string_view name) {
    if (!sceneExists(name)) {
        log::error("Scene \"{}\" cannot be loaded: there is no such scene", name);
        return false;
    }
    // One request is held at a time, so the last load asked for in a frame wins.
    pending_ = std::string(name);
    return true;
}

bool SceneManager::load(int buildIndex) {
    const auto& list = project_.buildList();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size())) {
        log::error("Scene number {} cannot be loaded: the build list has {} scenes", buildIndex, list.size());
        return false;
    }
    return load(list[buildIndex]);
}

bool SceneManager::loadNow(std::string_view name) {
    if (!sceneExists(name)) {
        log::error("Scene \"{}\" cannot be loaded: there is no such scene", name);
        return false;
    }
    // Drops an earlier request, which would otherwise replace this scene at the end of the frame.
    pending_.reset();
    return perform(std::string(name));
}

void SceneManager::processPendingLoad() {
    if (!pending_) return;
    std::string name = std::move(*pending_);
    // Cleared before the load runs, so a load requested by the new scene's own code stays pending
    // for the next call instead of being wiped.
    pending_.reset();
    perform(name);
}

int SceneManager::activeSceneIndex() const { return project_.buildIndex(active_); }

bool SceneManager::perform(const std::string& name) {
    std::optional<SceneBuilder> builder;
    // Copied, so the running function survives if the builder registers its own name again.
    if (auto it = builders_.find(name); it != builders_.end()) builder = it->second;

    // A composed scene or a file is built and checked before the current scene goes, so a bad one
    // leaves it standing.
    std::vector<SceneObject*> staged;
    if (!builder) {
        std::string error;
        const SceneFileReader* composer = SceneFileReader::composer();
        const SceneFileReader* source =
            composer && composer->exists(name) ? composer : SceneFileReader::installed();
        if (!source) error = "scene files cannot be read: no reader is installed";
        if (!source || !source->stage(world_, name, staged, error)) {
            log::error("Scene \"{}\" cannot be loaded: {}", name, error);
            return false;
        }
    }
    if (beforeUnload) beforeUnload();
    world_.unloadScene();
    world_.beginSceneSerial();
    // The name and count change before any new object is built or committed, so code run by the
    // new scene already reads its own name here.
    active_ = name;
    ++loadCount_;
    if (builder) {
        (*builder)(world_);
    } else {
        world_.commit(staged);
    }
    log::info("Scene \"{}\" loaded", name);
    if (afterLoad) afterLoad();
    return true;
}

}  // namespace engine
