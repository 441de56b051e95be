#pragma once
// A facility that plugs into the frame (physics, rendering, input, audio, HTTP). The engine calls
// each module at its moments of the frame, in the order the modules were added.

namespace engine {

class EngineModule {
public:
    virtual ~EngineModule() = default;
    /// Start of the frame: platform events and input.
    virtual void onFrameBegin() {}
    /// An event of the platform layer (an SDL_Event, opaque to core), valid for this call only. The
    /// platform's event pump hands each one to every module, in the order the modules were added.
    virtual void onPlatformEvent(const void* /*sdlEvent*/) {}
    /// One physics step of `seconds` game seconds (after the behaviours' onPhysicsStep).
    virtual void onPhysicsStep(float /*seconds*/) {}
    /// After the late updates: draw.
    virtual void onRender() {}
    /// After deferred destruction and scene loads.
    virtual void onFrameEnd() {}
    /// Before the objects of the current scene are destroyed, and after the new scene's objects exist.
    virtual void onSceneUnloading() {}
    virtual void onSceneLoaded() {}
    /// True while the module waits on the outside world (a web request): a virtual clock then runs
    /// no faster than the wall clock.
    virtual bool needsWallClockPacing() const { return false; }
};

}  // namespace engine
