/*
 * Drains SDL's event queue and passes each event through three stages in a fixed order: the
 * built-in reactions, the running engine's modules, then the registered listeners. The queue is
 * emptied by pump, which feeds dispatch; dispatch can also be called directly with a hand-made
 * event, as a script's key step does. The listener list is one static shared by the whole process.
 * It holds plain pointers and owns none of them.
 */
#include "engine/platform/PlatformEvents.h"

#include "engine/ui/Canvas.h"
#include "engine/platform/Display.h"
#include "engine/core/Engine.h"
#include "engine/render/Screen.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

namespace engine {

namespace {

// Built on first use, so it is ready whatever order static objects are constructed in. The reserve
// only saves early reallocations; a seventeenth listener still fits.
std::vector<PlatformEventListener*>& listeners() {
    static std::vector<PlatformEventListener*> list = [] {
        std::vector<PlatformEventListener*> l;
        l.reserve(16);
        return l;
    }();
    return list;
}

void handleBuiltIn(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            if (Engine::exists()) Engine::current().requestQuit();
            break;
        case SDL_WINDOWEVENT:
            // SDL sends both events for a resize by the user, so the refresh can run twice; it
            // only reads the size again.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
                if (Display* d = Display::current()) d->refreshScreenSize();
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_MOVED)
                if (Display* d = Display::current()) d->noteWindowPlace();
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) UiPointer::cancelAll();
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            if (Display* d = Display::current()) d->forgetTextures();
            break;
        case SDL_KEYDOWN:
            // A held key sends repeated key-down events. Without the repeat test, holding F11
            // would keep flipping the window.
            if (e.key.keysym.scancode == SDL_SCANCODE_F11 && !e.key.repeat)
                if (Display* d = Display::current()) d->toggleFullscreen();
            if (e.key.keysym.scancode == SDL_SCANCODE_F12 && !e.key.repeat)
                if (Display* d = Display::current()) d->saveScreenshot();
            break;
        case SDL_MOUSEBUTTONDOWN:
            // SDL also makes mouse events out of touches and marks them SDL_TOUCH_MOUSEID. They
            // are skipped because the finger cases below already report the touch, which would
            // otherwise press twice. Pointer 0 is the mouse.
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                UiPointer::down(0, Screen::windowPointsToPixels(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID && (e.motion.state & SDL_BUTTON_LMASK))
                UiPointer::drag(0, Screen::windowPointsToPixels(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                UiPointer::up(0, Screen::windowPointsToPixels(e.button.x, e.button.y));
            break;
        case SDL_FINGERDOWN:
            UiPointer::down(UiPointer::fingerPointer(e.tfinger.fingerId),
                            Screen::touchPixels(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            UiPointer::drag(UiPointer::fingerPointer(e.tfinger.fingerId),
                            Screen::touchPixels(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERUP:
            UiPointer::up(UiPointer::fingerPointer(e.tfinger.fingerId),
                          Screen::touchPixels(e.tfinger.x, e.tfinger.y));
            break;
        default:
            break;
    }
}

}  // namespace

void PlatformEvents::addListener(PlatformEventListener* listener) {
    auto& l = listeners();
    if (listener && std::find(l.begin(), l.end(), listener) == l.end()) l.push_back(listener);
}

void PlatformEvents::removeListener(PlatformEventListener* listener) {
    auto& l = listeners();
    l.erase(std::remove(l.begin(), l.end(), listener), l.end());
}

std::size_t PlatformEvents::listenerCount() { return listeners().size(); }

void PlatformEvents::dispatch(const void* sdlEvent) {
    if (!sdlEvent) return;
    handleBuiltIn(*static_cast<const SDL_Event*>(sdlEvent));
    if (Engine::exists()) Engine::current().dispatchPlatformEvent(sdlEvent);
    // By index: a listener may remove itself (or add another) while it is called.
    auto& l = listeners();
    // The size is read again on each turn, so a listener added during the loop gets this event
    // too.
    for (std::size_t i = 0; i < l.size(); ++i)
        l[i]->onPlatformEvent(sdlEvent);
}

int PlatformEvents::pump() {
    if (SDL_WasInit(SDL_INIT_EVENTS) == 0) return 0;
    int handled = 0;
    SDL_Event e;
    // An event pushed by a handler during dispatch is polled and counted in this same call.
    while (SDL_PollEvent(&e)) {
        dispatch(&e);
        ++handled;
    }
    return handled;
}

}  // namespace engine
