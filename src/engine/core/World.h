#pragma once
// The world owns every scene object, runs their hooks in frame order and sweeps destroyed objects at
// the end of the frame. Iteration stays valid while hooks create, destroy, show or hide objects:
// lists only grow during a phase (new entries wait for the next phase) and removals leave holes that
// are compacted when no phase runs.

#include "engine/core/SceneObject.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class Project;
class Scheduler;
class Time;

class World {
public:
    World(Scheduler& scheduler, const Time& time, const Project& project);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// Creates an active, empty object (under `parent` if given), live at once.
    SceneObject* createObject(std::string name, SceneObject* parent = nullptr);

    /// Destroys the object and its children at the end of this frame, or after `delaySeconds` of game time.
    void destroy(SceneObject* object, float delaySeconds = 0.0f);
    /// Removes a component at the end of this frame.
    void destroy(Component* component);
    /// Removes a component at once (for engine code between phases, e.g. a broken joint after a step).
    void destroyComponentNow(Component* component);

    // ---- Finding (active objects only unless asked) ----
    /// The first active root-level or child object with exactly this name.
    SceneObject* find(std::string_view name) const;
    SceneObject* findWithTag(std::string_view tag) const;
    void findAllWithTag(std::string_view tag, std::vector<SceneObject*>& out) const;
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const {
        for (Component* c : components_)
            if (c && !c->destroying_ && (includeInactive || c->object().activeInHierarchy()))
                if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    template <class T>
    void findObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
        for (Component* c : components_)
            if (c && !c->destroying_ && (includeInactive || c->object().activeInHierarchy()))
                if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    }
    /// Every root object, in creation order (holes skipped).
    void roots(std::vector<SceneObject*>& out) const;
    /// Visits every live component (for engine modules); do not destroy inside.
    void forEachComponent(const std::function<void(Component&)>& visit) const;

    // ---- Frame phases (called by the Engine) ----
    void runStartPhase();
    void runPhysicsStepHooks();
    void runUpdates();
    void runLateUpdates();
    void broadcastAppPause(bool paused);
    /// Deferred and due delayed destructions; then compacts the lists.
    void sweep();
    /// Destroys every object not kept across loads, at once (a scene load).
    void unloadScene();
    /// Destroys everything (engine shutdown).
    void clear();

    int sceneSerial() const { return sceneSerial_; }
    void beginSceneSerial() { ++sceneSerial_; }
    std::size_t objectCount() const { return liveObjects_; }

    // ---- Loading support: objects made "staged" get no hooks until committed ----
    SceneObject* createStaged(std::string name, SceneObject* parent);
    /// Makes a staged tree live: hooks run in pre-order (onCreate then onEnable, per component).
    void commit(SceneObject* root);
    /// Several trees at once: all are findable before the first hook of any of them.
    void commit(const std::vector<SceneObject*>& roots);
    /// Deletes a staged tree without hooks (a load that failed).
    void discardStaged(SceneObject* root);

    const Project& project() const { return project_; }
    Scheduler& scheduler() const { return scheduler_; }

    // Called by SceneObject and Component.
    void componentAttached(Component* c);
    void activeChanged(SceneObject& object, bool nowActive);
    void enabledChanged(Component& c);
    void reparented(SceneObject& object, SceneObject* oldParent);

private:
    SceneObject* adopt(std::unique_ptr<SceneObject> object, SceneObject* parent, bool live);
    void makeLive(SceneObject& object);
    void notifyEnable(Component& c);
    void notifyDisable(Component& c);
    void destroyNow(SceneObject& object);
    void markDestroying(SceneObject& object);
    void runDestroyHooks(SceneObject& object);
    void deleteTree(SceneObject& object);
    void compact();
    void addRoot(SceneObject& object);
    void removeRoot(SceneObject& object);

    Scheduler& scheduler_;
    const Time& time_;
    const Project& project_;
    std::vector<std::unique_ptr<SceneObject>> owned_;  // every object; holes after deletion
    std::vector<SceneObject*> roots_;                  // root objects in order; holes allowed
    std::vector<Component*> components_;               // live components in creation order; holes
    std::vector<Handle<Component>> startPending_;
    std::vector<Handle<SceneObject>> destroyQueue_;
    std::vector<Handle<Component>> componentQueue_;
    struct DelayedDestroy {
        Handle<SceneObject> object;
        double gameTime;
    };
    std::vector<DelayedDestroy> delayed_;
    std::size_t liveObjects_ = 0;
    int sceneSerial_ = 1;
    int phaseDepth_ = 0;  // > 0 while a phase iterates the lists
    bool holes_ = false;
};

}  // namespace engine
