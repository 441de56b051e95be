/*
 * Owns the clock, scheduler, world, scenes and modules and drives them through each frame in a
 * fixed order: physics, updates, rendering, then clean-up and scene changes. Frame time comes
 * either from the wall clock, paced to a target rate, or from a fixed virtual step, and both ways
 * meet in runFrame(double). Scene changes reach the modules through two callbacks set in the
 * constructor.
 */
#include "engine/core/Engine.h"

#include "engine/core/Log.h"
#include "engine/core/MemoryPreferenceStore.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace engine {

namespace {
constexpr std::size_t kReservedActions = 1024;
Engine* currentEngine = nullptr;
}  // namespace

Engine::Engine(Options options) : options_(options), scheduler_(time_) {
    if (currentEngine) {
        std::fprintf(stderr, "only one engine may exist at a time\n");
        std::abort();
    }
    currentEngine = this;
    // Delayed actions start often in play (hit timers, effects): their memory is made up front.
    scheduler_.reserve(kReservedActions);
    world_ = std::make_unique<World>(scheduler_, time_, project_);
    scenes_ = std::make_unique<SceneManager>(*world_, project_);
    preferences_ = std::make_unique<MemoryPreferenceStore>();
    scenes_->beforeUnload = [this] {
        for (auto& m : modules_)
            m->onSceneUnloading();
    };
    scenes_->afterLoad = [this] {
        for (auto& m : modules_)
            m->onSceneLoaded();
    };
}

Engine::~Engine() {
    // The world is emptied while the modules, the scheduler and Engine::current() still work, so
    // whatever runs during clearing can use them. Preferences are flushed after all that, to
    // include values set on the way down.
    world_->clear();
    scheduler_.stopAll();
    modules_.clear();
    scenes_.reset();
    world_.reset();
    if (preferences_) preferences_->flush();
    currentEngine = nullptr;
}

Engine& Engine::current() {
    if (!currentEngine) {
        std::fprintf(stderr, "no engine is running\n");
        std::abort();
    }
    return *currentEngine;
}

bool Engine::exists() { return currentEngine != nullptr; }

void Engine::setPreferences(std::unique_ptr<PreferenceStore> store) {
    // A null store is ignored, which keeps the one in place.
    if (store) preferences_ = std::move(store);
}

EngineModule& Engine::addModule(std::unique_ptr<EngineModule> module) {
    modules_.push_back(std::move(module));
    // The reference survives growth of the list, because the vector moves the owning pointers and
    // not the modules.
    return *modules_.back();
}

void Engine::dispatchPlatformEvent(const void* sdlEvent) {
    // By index: a module's hook may add another module.
    for (std::size_t i = 0; i < modules_.size(); ++i)
        modules_[i]->onPlatformEvent(sdlEvent);
}

double Engine::wallSecondsSinceLastFrame() {
    using Clock = std::chrono::steady_clock;
    double now = std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
    // A negative lastWallClock_ means no frame has been timed yet, so the first one lasts 0
    // seconds.
    double elapsed = lastWallClock_ < 0.0 ? 0.0 : now - lastWallClock_;
    lastWallClock_ = now;
    // A stall (a debugger, a suspended laptop) must not become one enormous frame.
    return elapsed > 0.25 ? 0.25 : elapsed;
}

void Engine::runFrame() {
    if (!usesVirtualClock()) {
        // Waiting comes before measuring, so the time slept counts towards this frame.
        paceToTargetFrameRate();
        runFrame(wallSecondsSinceLastFrame());
        return;
    }
    // While a module waits on the outside world, the virtual clock keeps to the wall clock, so
    // time-outs and real-time waits before a request keep their meaning.
    bool pace = false;
    for (auto& m : modules_)
        pace = pace || m->needsWallClockPacing();
    if (pace) {
        auto frame = std::chrono::duration<double>(options_.fixedFrameSeconds);
        std::this_thread::sleep_for(frame);
    }
    runFrame(options_.fixedFrameSeconds);
}

void Engine::paceToTargetFrameRate() {
    int fps = time_.targetFrameRate();
    if (fps <= 0 || lastWallClock_ < 0.0) return;
    using Clock = std::chrono::steady_clock;
    double now = std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
    // At 50 frames a second, with the last frame at 10.000 and now at 10.012, the wait is 0.008
    // seconds.
    double wait = lastWallClock_ + 1.0 / fps - now;
    if (wait > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}

void Engine::runFrame(double realSeconds) {
    time_.beginFrame(realSeconds);
    for (auto& m : modules_)
        m->onFrameBegin();
    stepPhysics();
    world_->runStartPhase();
    world_->runUpdates();
    scheduler_.resumeFrameWaits();
    world_->runLateUpdates();
    for (auto& m : modules_)
        m->onRender();
    scheduler_.resumeEndOfFrameWaits();
    // Clean-up waits until rendering and the end-of-frame actions are done, and a pending scene
    // load comes after it, so neither happens in the middle of the frame's hooks.
    world_->sweep();
    scenes_->processPendingLoad();
    for (auto& m : modules_)
        m->onFrameEnd();
}

void Engine::stepPhysics() {
    if (time_.timeScale() <= 0.0f) return;  // a frozen game runs no step
    physicsBacklog_ += time_.deltaTime();
    const double step = time_.physicsStep();
    int steps = 0;
    // Whole steps are taken and the rest is carried over: a backlog of 0.05 with a step of 0.02
    // runs two steps and keeps 0.01. The small tolerance stops rounding from putting off a step
    // that is due.
    while (physicsBacklog_ + 1e-9 >= step && steps < options_.maxPhysicsStepsPerFrame) {
        physicsBacklog_ -= step;
        ++steps;
        // Repeated before each step, so components enabled during the previous one are started
        // before their first physics hook.
        world_->runStartPhase();
        world_->runPhysicsStepHooks();
        for (auto& m : modules_)
            m->onPhysicsStep(static_cast<float>(step));
    }
    // At the cap, a backlog of more than one step is dropped; otherwise slow frames would pile up
    // steps and make later frames slower still.
    if (steps == options_.maxPhysicsStepsPerFrame && physicsBacklog_ > step) physicsBacklog_ = 0.0;
}

void Engine::runFrames(int count) {
    for (int i = 0; i < count && !quitRequested_; ++i)
        runFrame();
}

void Engine::runFor(double seconds) {
    double end = time_.realTime() + seconds;
    // Counts the engine's own time, so on the virtual clock the number of frames does not depend
    // on the machine's speed. The tolerance avoids an extra frame from rounding.
    while (!quitRequested_ && time_.realTime() + 1e-9 < end)
        runFrame();
}

void Engine::setApplicationPaused(bool paused) {
    if (appPaused_ == paused) return;
    appPaused_ = paused;
    world_->broadcastAppPause(paused);
}

}  // namespace engine
