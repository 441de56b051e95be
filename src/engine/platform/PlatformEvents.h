#pragma once
// The platform event pump, for engine modules only (game code never includes this header).
//
// The display polls every pending SDL event once per frame, at the start of the frame (the input
// phase), and hands each one to the engine's modules (EngineModule::onPlatformEvent, in the order
// they were added: the input module hears keys, pads and focus there) and then to every registered
// listener in the order they registered. The event
// is passed as an opaque pointer to an SDL_Event: a listener's .cpp includes <SDL.h> and casts it
// back (`static_cast<const SDL_Event*>(event)`). The pointer is only valid during the call.
//
// Before the listeners, the pump itself handles: SDL_QUIT (asks the engine to quit), window size
// changes (Screen::setSize with the drawable size) and moves (the window place to remember), F11
// (toggles desktop fullscreen), F12 (a screenshot into the data folder) and mouse
// and touch events, which it turns into pointer presses for the UI widgets (see Canvas.h,
// UiPointer). Modules and listeners still receive all of these events too; they must not feed the
// same mouse or touch events to UiPointer again.
//
// Headless runs without a window poll too, once SDL's event subsystem is up (an input module that
// opens gamepads starts it); without it the pump does nothing.

#include <cstddef>

namespace engine {

class PlatformEventListener {
public:
    virtual ~PlatformEventListener() = default;
    /// `sdlEvent` points to an SDL_Event, valid for this call only.
    virtual void onPlatformEvent(const void* sdlEvent) = 0;
};

class PlatformEvents {
public:
    /// Registers a listener (not owned; remove it before it is destroyed). Adding twice does nothing.
    static void addListener(PlatformEventListener* listener);
    static void removeListener(PlatformEventListener* listener);
    /// Polls every pending SDL event and dispatches it (the display calls this once per frame;
    /// tests may call it after SDL_PushEvent). Returns the number of events handled.
    static int pump();
    /// Hands one event (an SDL_Event) to the pump's own handling, then to the engine's modules and
    /// then to every listener.
    static void dispatch(const void* sdlEvent);
    static std::size_t listenerCount();
};

}  // namespace engine
