#pragma once
// The engine: owns the clocks, the delayed-action scheduler, the world, the scenes, the project
// settings, the preference store and the modules, and runs the frame:
//
//   modules.onFrameBegin (events, input)
//   physics steps: for each physicsStep of accumulated game time (none at time scale 0):
//       start phase, onPhysicsStep hooks, modules.onPhysicsStep (world step, contacts, joint breaks)
//   start phase (onStart of new components)  ->  onUpdate  ->  delayed actions resume
//   onLateUpdate  ->  modules.onRender  ->  end-of-frame waits  ->  deferred destroys, scene load
//   modules.onFrameEnd
//
// One engine exists at a time; game code reaches it through Engine::current() or the helpers below.

#include "engine/core/EngineModule.h"
#include "engine/core/Project.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class PreferenceStore;
class SceneManager;
class World;

class Engine {
public:
    struct Options {
        /// Frame length of the virtual real clock; 0 uses the wall clock (a windowed run).
        double fixedFrameSeconds = 1.0 / 60.0;
        /// At most this many physics steps per frame; the rest of the backlog is dropped.
        int maxPhysicsStepsPerFrame = 8;
    };

    explicit Engine(Options options);
    Engine() : Engine(Options{}) {}
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The running engine. Only valid while one exists.
    static Engine& current();
    static bool exists();

    Time& time() { return time_; }
    Scheduler& scheduler() { return scheduler_; }
    World& world() { return *world_; }
    SceneManager& scenes() { return *scenes_; }
    Project& project() { return project_; }
    PreferenceStore& preferences() { return *preferences_; }
    /// Replaces the preference store (a memory store is there from the start).
    void setPreferences(std::unique_ptr<PreferenceStore> store);

    /// Adds a module; the engine owns it. Modules run in the order added.
    EngineModule& addModule(std::unique_ptr<EngineModule> module);
    template <class M>
    M* findModule() const {
        for (const auto& m : modules_)
            if (auto* found = dynamic_cast<M*>(m.get())) return found;
        return nullptr;
    }

    /// Hands a platform event to every module (the platform's event pump calls this).
    void dispatchPlatformEvent(const void* sdlEvent);

    /// Runs one frame; with a virtual clock it covers fixedFrameSeconds, else the wall time since the last.
    void runFrame();
    /// Runs one frame covering exactly `realSeconds` (tests).
    void runFrame(double realSeconds);
    void runFrames(int count);
    /// Runs frames until `seconds` of (virtual or wall) real time have passed or quit is asked.
    void runFor(double seconds);

    /// Sends onAppPause(paused) to every active component.
    void setApplicationPaused(bool paused);
    bool applicationPaused() const { return appPaused_; }

    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    bool usesVirtualClock() const { return options_.fixedFrameSeconds > 0.0; }
    const Options& options() const { return options_; }

private:
    void stepPhysics();
    double wallSecondsSinceLastFrame();
    void paceToTargetFrameRate();

    Options options_;
    Time time_;
    Project project_;
    Scheduler scheduler_;
    std::unique_ptr<World> world_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<PreferenceStore> preferences_;
    std::vector<std::unique_ptr<EngineModule>> modules_;
    double physicsBacklog_ = 0.0;
    double lastWallClock_ = -1.0;
    bool appPaused_ = false;
    bool quitRequested_ = false;
};

// Shortcuts for game code.
inline World& world() { return Engine::current().world(); }
inline Time& timing() { return Engine::current().time(); }
inline SceneManager& scenes() { return Engine::current().scenes(); }
inline PreferenceStore& prefs() { return Engine::current().preferences(); }

}  // namespace engine
