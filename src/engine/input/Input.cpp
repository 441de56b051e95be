/*
 * Gathers keyboard, gamepad, pointer and focus events into state that game code polls.
 * handleSdlEvent translates SDL events into engine events, and handleEvent updates the held keys,
 * pad slots and primary pointer from them. An axis combines its bound keys, its player's pad and
 * the on-screen joysticks, unless an override is set. Escape, a pad's Start button and loss of
 * focus lead to an application pause, and onFrameBegin must run every frame to end the short one
 * that a request makes. The static queries answer from the most recently constructed instance.
 */
#include "engine/input/Input.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Joystick.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <string>

namespace engine {

// handleSdlEvent casts SDL's codes straight to the engine's without a lookup table, so the two
// numberings have to agree; these checks sample them at compile time.
static_assert(key::A == SDL_SCANCODE_A && key::W == SDL_SCANCODE_W && key::Escape == SDL_SCANCODE_ESCAPE &&
              key::Up == SDL_SCANCODE_UP && key::Left == SDL_SCANCODE_LEFT && key::F11 == SDL_SCANCODE_F11);
// Keeps every scancode SDL defines below key::Count, so the range check in handleEvent does not
// drop a real key.
static_assert(key::Count >= SDL_NUM_SCANCODES);
// Buttons that SDL numbers after the d-pad's right one fall outside Count, and handleEvent ignores
// them.
static_assert(static_cast<int>(PadButton::Start) == SDL_CONTROLLER_BUTTON_START &&
              static_cast<int>(PadButton::DpadRight) == SDL_CONTROLLER_BUTTON_DPAD_RIGHT &&
              static_cast<int>(PadButton::Count) == SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1);
static_assert(static_cast<int>(PadAxis::LeftY) == SDL_CONTROLLER_AXIS_LEFTY &&
              static_cast<int>(PadAxis::TriggerRight) == SDL_CONTROLLER_AXIS_TRIGGERRIGHT);

namespace {

Input* currentInput = nullptr;

// Compares sizes but keeps the sign: 0.3 and -0.8 give -0.8. On a tie the first argument wins.
float strongest(float a, float b) { return std::fabs(b) > std::fabs(a) ? b : a; }

}  // namespace

Input::Input(bool usePlatform) : usePlatform_(usePlatform) {
    // Each entry holds the name, the player's pad slot, whether the axis is vertical, the negative
    // and positive keys, and an empty override. A key of -1 marks an unused place.
    axes_[0] = {"Horizontal", 0, false, {key::A, -1}, {key::D, -1}, std::nullopt};
    axes_[1] = {"Vertical", 0, true, {key::S, -1}, {key::W, -1}, std::nullopt};
    axes_[2] = {"Horizontal2", 1, false, {key::Left, -1}, {key::Right, -1}, std::nullopt};
    axes_[3] = {"Vertical2", 1, true, {key::Down, -1}, {key::Up, -1}, std::nullopt};
    if (usePlatform_) {
        // Pads already connected arrive as "added" events with the next event pump.
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
            log::warning("Gamepads cannot be used: {}", SDL_GetError());
            // Clearing the flag also keeps the destructor from shutting down a subsystem that did
            // not start.
            usePlatform_ = false;
        }
    }
    currentInput = this;
}

Input::~Input() {
    // A newer Input may have taken over since, and it must stay current when this older one goes.
    if (currentInput == this) currentInput = nullptr;
    if (usePlatform_) {
        // Open pads are closed before the subsystem they belong to is shut down.
        for (Pad& pad : pads_)
            if (pad.handle) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad.handle));
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

Input* Input::current() { return currentInput; }

float Input::getAxis(std::string_view name) { return currentInput ? currentInput->axis(name) : 0.0f; }

const Input::AxisBinding* Input::findAxis(std::string_view name) const {
    for (const AxisBinding& a : axes_)
        if (name == a.name) return &a;
    return nullptr;
}

Input::AxisBinding* Input::findAxis(std::string_view name) {
    // Shares the const lookup; dropping const is allowed because this overload runs only on a
    // non-const object.
    return const_cast<AxisBinding*>(static_cast<const Input*>(this)->findAxis(name));
}

// Takes the source with the largest deflection instead of adding them up, so a key and a stick
// pushed together do not exceed full tilt. An unknown name reads as 0.
float Input::axis(std::string_view name) const {
    const AxisBinding* a = findAxis(name);
    if (!a) return 0.0f;
    // An override replaces all devices, even when its value is 0.
    if (a->override) return *a->override;
    float v = strongest(keyboardValue(*a), padValue(*a));
    v = strongest(v, joystickAxis(name));
    return clamp(v, -1.0f, 1.0f);
}

float Input::keyboardAxis(std::string_view name) const {
    const AxisBinding* a = findAxis(name);
    return a ? keyboardValue(*a) : 0.0f;
}

float Input::keyboardValue(const AxisBinding& axis) const {
    float v = 0.0f;
    for (int k : axis.negativeKeys)
        if (k >= 0 && keys_[k]) {
            // Stops at the first held key, so two keys bound to the same direction still count as
            // 1.
            v -= 1.0f;
            break;
        }
    for (int k : axis.positiveKeys)
        if (k >= 0 && keys_[k]) {
            v += 1.0f;
            break;
        }
    return v;  // both held: 0
}

float Input::padAxis(std::string_view name) const {
    const AxisBinding* a = findAxis(name);
    return a ? padValue(*a) : 0.0f;
}

// Several joysticks may feed the same axis name; the one pushed furthest decides.
float Input::joystickAxis(std::string_view name) const {
    float v = 0.0f;
    for (const Joystick* j : Joystick::active().items()) {
        if (name == j->horizontalAxis) v = strongest(v, j->value().x);
        if (name == j->verticalAxis) v = strongest(v, j->value().y);
    }
    return v;
}

float Input::padValue(const AxisBinding& axis) const {
    const Pad* pad = playerPad(axis.player);
    if (!pad) return 0.0f;
    // The left stick with a radial dead zone, rescaled so its edge reads 0 and full tilt 1.
    float x = pad->axes[static_cast<int>(PadAxis::LeftX)];
    float y = -pad->axes[static_cast<int>(PadAxis::LeftY)];  // pads report down as positive
    // The dead zone applies to the length of the stick's vector, not to x and y separately, so a
    // slight tilt in one direction still counts when the other is strong.
    float magnitude = std::sqrt(x * x + y * y);
    float stick = 0.0f;
    if (magnitude > deadZone_) {
        // With a dead zone of 0.2, a stick at x = 0.6 and y = 0 gives (0.6 - 0.2) / 0.8 = 0.5. The
        // cap at 1 matters for diagonals, whose length can exceed 1.
        float scaled = std::fmin(1.0f, (magnitude - deadZone_) / (1.0f - deadZone_));
        // Dividing by the magnitude leaves only the direction, so the rescaling changes the
        // strength and not the angle. The magnitude is above the dead zone here and therefore not
        // 0.
        stick = (axis.vertical ? y : x) / magnitude * scaled;
    }
    // Opposite d-pad buttons held together cancel out to 0.
    float dpad = 0.0f;
    if (axis.vertical) {
        dpad = (pad->buttons[static_cast<int>(PadButton::DpadUp)] ? 1.0f : 0.0f) -
               (pad->buttons[static_cast<int>(PadButton::DpadDown)] ? 1.0f : 0.0f);
    } else {
        dpad = (pad->buttons[static_cast<int>(PadButton::DpadRight)] ? 1.0f : 0.0f) -
               (pad->buttons[static_cast<int>(PadButton::DpadLeft)] ? 1.0f : 0.0f);
    }
    return strongest(stick, dpad);
}

// Replaces both directions at once and clears the second key of each. A code out of range leaves
// that direction without a key but still returns true; false means only that the axis is unknown.
bool Input::bindKeys(std::string_view axisName, int negativeKey, int positiveKey) {
    AxisBinding* a = findAxis(axisName);
    if (!a) return false;
    auto valid = [](int k) { return k >= 0 && k < key::Count; };
    a->negativeKeys = {valid(negativeKey) ? negativeKey : -1, -1};
    a->positiveKeys = {valid(positiveKey) ? positiveKey : -1, -1};
    return true;
}

void Input::applyBindings(const KeyBindings& bindings) {
    using Action = KeyBindings::Action;
    // Keeps a copy of the whole set, while the four axes get their keys through the names given in
    // the constructor.
    bindings_ = bindings;
    bindKeys("Horizontal", bindings.key(Action::Player1Left), bindings.key(Action::Player1Right));
    bindKeys("Vertical", bindings.key(Action::Player1Down), bindings.key(Action::Player1Up));
    bindKeys("Horizontal2", bindings.key(Action::Player2Left), bindings.key(Action::Player2Right));
    bindKeys("Vertical2", bindings.key(Action::Player2Down), bindings.key(Action::Player2Up));
}

// Arms handleEvent to divert the next fresh key press here. A key captured earlier but not yet
// taken is forgotten.
void Input::beginKeyCapture() {
    capturing_ = true;
    captured_.reset();
}

void Input::cancelKeyCapture() {
    capturing_ = false;
    captured_.reset();
}

// Hands the captured key out once; later calls give nothing until another capture completes.
std::optional<int> Input::takeCapturedKey() {
    auto key = captured_;
    captured_.reset();
    return key;
}

int Input::keyFromName(std::string_view name) {
    // SDL expects a terminated string, which a string_view does not promise.
    std::string copy(name);
    SDL_Scancode code = SDL_GetScancodeFromName(copy.c_str());
    return code == SDL_SCANCODE_UNKNOWN ? -1 : static_cast<int>(code);
}

bool Input::keyHeld(int scancode) const { return scancode >= 0 && scancode < key::Count && keys_[scancode]; }

// A running count that handleEvent raises on each press. Comparing two readings shows a press even
// if the key was released again in between.
unsigned Input::keyPresses(int scancode) const {
    return scancode >= 0 && scancode < key::Count ? keyPresses_[scancode] : 0u;
}

unsigned Input::padButtonPresses(PadButton button) const {
    const int b = static_cast<int>(button);
    return b >= 0 && b < static_cast<int>(PadButton::Count) ? padPresses_[b] : 0u;
}

// Looks at all connected pads, including those in slots beyond the players'.
bool Input::padButtonHeld(PadButton button) const {
    const int index = static_cast<int>(button);
    if (index < 0 || index >= static_cast<int>(PadButton::Count)) return false;
    for (const Pad& pad : pads_)
        if (pad.instanceId >= 0 && pad.buttons[index]) return true;
    return false;
}

// Has a value only while a pointer is down; a hovering mouse gives nothing.
std::optional<Vec2> Input::primaryPointer() const {
    if (primaryId_ < 0) return std::nullopt;
    return primaryAt_;
}

InputKind Input::lastInputKind() {
    const Input* input = current();
    return input ? input->lastKind() : InputKind::None;
}

std::optional<Vec2> Input::primaryPointerPosition() {
    return currentInput ? currentInput->primaryPointer() : std::nullopt;
}

// The upper limit stays below 1 because padValue divides by 1 - deadZone_, which is thus at least
// 0.05.
void Input::setDeadZone(float deadZone) { deadZone_ = clamp(deadZone, 0.0f, 0.95f); }

int Input::padCount() const {
    int n = 0;
    for (const Pad& p : pads_)
        if (p.instanceId >= 0) ++n;
    return n;
}

std::vector<Input::PadInfo> Input::connectedPads() const {
    std::vector<PadInfo> out;
    // The slot decides the player: slot 0 is reported as player 1, and slots from kPlayers upwards
    // as 0, meaning no player.
    for (std::size_t i = 0; i < pads_.size(); ++i)
        if (pads_[i].instanceId >= 0) out.push_back({i < kPlayers ? static_cast<int>(i) + 1 : 0, pads_[i].name});
    return out;
}

// Takes a slot index starting at 0 and gives null when that slot is empty. Other pads do not move
// up, so losing the first pad leaves the second player's in place.
const Input::Pad* Input::playerPad(int player) const {
    if (player < 0 || player >= kPlayers) return nullptr;
    const Pad& p = pads_[player];
    return p.instanceId >= 0 ? &p : nullptr;
}

// Free slots carry a negative id, so a negative argument is refused; otherwise it could match an
// empty slot.
Input::Pad* Input::padById(int instanceId) {
    for (Pad& p : pads_)
        if (p.instanceId == instanceId && instanceId >= 0) return &p;
    return nullptr;
}

void* Input::playerPadHandle(int player) const {
    const Pad* p = playerPad(player);
    return p ? p->handle : nullptr;
}

bool Input::rumble(int player, float strength, float seconds) {
    const Pad* p = playerPad(player);
    if (!p) return false;
    if (!p->handle) return true;  // a pad without a platform handle (tests) takes it silently
    // Scales to SDL's 16-bit range, so a strength of 0.5 becomes 32767. Both motors get the same
    // level.
    auto level = static_cast<Uint16>(clamp01(strength) * 0xFFFF);
    // Seconds become milliseconds: 0.25 gives 250. The floor at 0 keeps a negative duration from
    // reaching the unsigned cast.
    auto ms = static_cast<Uint32>(std::fmax(0.0f, seconds) * 1000.0f);
    return SDL_GameControllerRumble(static_cast<SDL_GameController*>(p->handle), level, level, ms) == 0;
}

bool Input::setOverride(std::string_view axisName, float value) {
    AxisBinding* a = findAxis(axisName);
    // NaN and infinity are refused here, since axis() returns an override as it stands, without a
    // further check.
    if (!a || !std::isfinite(value)) return false;
    a->override = clamp(value, -1.0f, 1.0f);
    return true;
}

void Input::clearOverride(std::string_view axisName) {
    if (AxisBinding* a = findAxis(axisName)) a->override.reset();
}

void Input::clearOverrides() {
    for (AxisBinding& a : axes_)
        a.override.reset();
}

// Reads and clears in one step, so one request is acted on once.
bool Input::takePauseRequest() {
    bool was = pauseRequested_;
    pauseRequested_ = false;
    return was;
}

void Input::requestPause() {
    // Set even when the engine is absent or already paused, so takePauseRequest still reports the
    // request.
    pauseRequested_ = true;
    // The application keeps running: behaviours hear of a pause now and of the resume at the start
    // of the next frame, so a later loss of focus is reported again.
    if (!Engine::exists() || !focused_ || Engine::current().applicationPaused()) return;
    Engine::current().setApplicationPaused(true);
    // onFrameBegin sees this flag and lifts the pause again.
    resumeNextFrame_ = true;
}

void Input::setFocus(bool focused) {
    // Repeated notices are dropped. Going to the background can arrive both as a window event and
    // as an app event, and the engine should hear of it once.
    if (focused_ == focused) return;
    focused_ = focused;
    // Cancels the resume a pause request left pending. While focus is lost the pause has to last
    // until focus returns, and that path lifts it itself.
    resumeNextFrame_ = false;
    if (!focused) {
        keys_.reset();  // keys and presses released while away would stay held otherwise
        // The pointer's release may happen outside the window too, and a stale id would block the
        // next press from becoming primary.
        primaryId_ = -1;
    }
    if (Engine::exists()) Engine::current().setApplicationPaused(!focused);
}

void Input::onFrameBegin() {
    // The flag is cleared before resuming, so one request gives one resume.
    if (!resumeNextFrame_) return;
    resumeNextFrame_ = false;
    if (focused_ && Engine::exists()) Engine::current().setApplicationPaused(false);
}

// Drops a request nobody took, so that the new scene does not open paused.
void Input::onSceneLoaded() { pauseRequested_ = false; }

// Stores the handle in a slot, from which it is closed on removal or destruction. An id already
// known only has its handle and name updated, and only when a handle is given.
void Input::attachPad(int instanceId, void* handle, std::string name) {
    if (instanceId < 0) return;
    if (Pad* known = padById(instanceId)) {
        if (handle) known->handle = handle;
        if (handle) known->name = std::move(name);
        return;
    }
    // Takes the first free slot, so a pad that connects after slot 0 was vacated becomes player
    // 1's.
    for (Pad& p : pads_) {
        if (p.instanceId >= 0) continue;
        p = Pad{};
        p.instanceId = instanceId;
        p.handle = handle;
        p.name = std::move(name);
        ++padChanges_;
        return;
    }
    log::warning("A gamepad was ignored: at most {} can be used", kMaxPads);
    // No slot holds this handle, so it has to be closed here or it would stay open.
    if (handle && usePlatform_) SDL_GameControllerClose(static_cast<SDL_GameController*>(handle));
}

// Applies one engine event to the state. Codes are checked before they index an array, and events
// for unknown pads have no effect.
void Input::handleEvent(const InputEvent& e) {
    switch (e.type) {
        case InputEvent::Type::KeyDown:
        case InputEvent::Type::KeyUp: {
            if (e.code < 0 || e.code >= key::Count) return;
            bool down = e.type == InputEvent::Type::KeyDown;
            // The captured key is swallowed: it is not marked as held, is not counted as a press,
            // and Escape does not ask for a pause. Repeats are ignored so that a key already held
            // when the capture began is not taken.
            if (down && capturing_ && !e.repeat) {
                capturing_ = false;
                captured_ = e.code;
                return;
            }
            // Counts only the change from up to down, so the repeats of a held key add nothing.
            if (down && !keys_[e.code]) ++keyPresses_[e.code];
            if (down && !e.repeat) lastKind_ = InputKind::Keys;
            keys_[e.code] = down;
            // Holding Escape sends repeats, which must not ask for a pause again.
            if (down && !e.repeat && e.code == key::Escape) requestPause();
            return;
        }
        case InputEvent::Type::PadAdded:
            attachPad(e.pad, nullptr);
            return;
        case InputEvent::Type::PadRemoved:
            if (Pad* p = padById(e.pad)) {
                // Closes the handle before the slot is reset, because the slot holds the only
                // copy.
                if (p->handle && usePlatform_)
                    SDL_GameControllerClose(static_cast<SDL_GameController*>(p->handle));
                *p = Pad{};
                ++padChanges_;
            }
            return;
        case InputEvent::Type::PadButtonDown:
        case InputEvent::Type::PadButtonUp: {
            Pad* p = padById(e.pad);
            if (!p || e.code < 0 || e.code >= static_cast<int>(PadButton::Count)) return;
            bool down = e.type == InputEvent::Type::PadButtonDown;
            // The earlier state is read before it is overwritten; the press count and the Start
            // pause depend on the change.
            bool was = p->buttons[e.code];
            p->buttons[e.code] = down;
            if (down && !was) ++padPresses_[e.code];
            if (down) lastKind_ = InputKind::Pad;
            if (down && !was && e.code == static_cast<int>(PadButton::Start)) requestPause();
            return;
        }
        case InputEvent::Type::PadAxisMotion: {
            Pad* p = padById(e.pad);
            if (!p || e.code < 0 || e.code >= static_cast<int>(PadAxis::Count) || !std::isfinite(e.value))
                return;
            // A value that is not finite was refused above, as it would otherwise spoil the
            // magnitude computed in padValue.
            p->axes[e.code] = clamp(e.value, -1.0f, 1.0f);
            // Only a clear push makes the pad the latest device, so a slightly drifting stick does
            // not take over from the keyboard.
            if (std::fabs(e.value) > 0.5f) lastKind_ = InputKind::Pad;
            return;
        }
        case InputEvent::Type::PointerDown:
            if (e.code >= 0) lastKind_ = InputKind::Pointer;
            // The first pointer down stays primary until it is released. Further fingers change
            // the last input kind but not the position.
            if (primaryId_ >= 0 || e.code < 0) return;
            primaryId_ = e.code;
            primaryAt_ = e.screen;
            return;
        case InputEvent::Type::PointerMove:
            // With no pointer down primaryId_ is negative, so mouse movement without a button is
            // ignored here.
            if (e.code == primaryId_ && primaryId_ >= 0) primaryAt_ = e.screen;
            return;
        case InputEvent::Type::PointerUp:
            if (e.code == primaryId_) primaryId_ = -1;
            return;
        case InputEvent::Type::FocusLost:
            setFocus(false);
            return;
        case InputEvent::Type::FocusGained:
            setFocus(true);
            return;
    }
}

void Input::onPlatformEvent(const void* sdlEvent) {
    if (sdlEvent) handleSdlEvent(*static_cast<const SDL_Event*>(sdlEvent));
}

// Translates an SDL event into an engine event for handleEvent. Pad connections are handled here
// instead, because they need the opened SDL handle, and unrelated events are dropped.
void Input::handleSdlEvent(const SDL_Event& event) {
    InputEvent e;
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            e.type = event.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
            e.code = static_cast<int>(event.key.keysym.scancode);
            e.repeat = event.key.repeat != 0;
            break;
        case SDL_CONTROLLERDEVICEADDED: {
            if (!usePlatform_) return;
            // `which` is the device index here; the pad is known by its instance id afterwards.
            SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which);
            if (!pad) {
                log::warning("A gamepad cannot be opened: {}", SDL_GetError());
                return;
            }
            int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
            // SDL counts how often a controller is opened, so the extra open is undone by one
            // close while the slot keeps its handle.
            if (padById(id)) {
                SDL_GameControllerClose(pad);  // already open (the add event came twice)
                return;
            }
            const char* name = SDL_GameControllerName(pad);
            attachPad(id, pad, name ? name : "Gamepad");
            log::info("Gamepad connected: {}", name ? name : "?");
            return;
        }
        case SDL_CONTROLLERDEVICEREMOVED:
            e.type = InputEvent::Type::PadRemoved;
            // On removal `which` is the instance id, unlike in the added event, so it can be
            // looked up directly.
            e.pad = event.cdevice.which;
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            e.type = event.type == SDL_CONTROLLERBUTTONDOWN ? InputEvent::Type::PadButtonDown
                                                            : InputEvent::Type::PadButtonUp;
            e.pad = event.cbutton.which;
            e.code = event.cbutton.button;
            break;
        case SDL_CONTROLLERAXISMOTION:
            e.type = InputEvent::Type::PadAxisMotion;
            e.pad = event.caxis.which;
            e.code = event.caxis.axis;
            // SDL's range is -32768 to 32767, so the lowest value comes out slightly under -1;
            // handleEvent clamps it.
            e.value = event.caxis.value / 32767.0f;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL also sends mouse events made from touches. They are dropped because the finger
            // events below already report the same contact.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
            e.type = event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::PointerDown
                                                       : InputEvent::Type::PointerUp;
            // The mouse is pointer 0 for press, move and release alike, so the three match up in
            // handleEvent.
            e.code = 0;
            e.screen = Screen::windowPointsToPixels(event.button.x, event.button.y);
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return;
            e.type = InputEvent::Type::PointerMove;
            e.code = 0;
            e.screen = Screen::windowPointsToPixels(event.motion.x, event.motion.y);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            e.type = event.type == SDL_FINGERDOWN ? InputEvent::Type::PointerDown
                     : event.type == SDL_FINGERUP ? InputEvent::Type::PointerUp
                                                  : InputEvent::Type::PointerMove;
            e.code = UiPointer::fingerPointer(event.tfinger.fingerId);
            // SDL gives finger positions as fractions of the window and mouse positions in window
            // coordinates, hence the different conversions to pixels.
            e.screen = Screen::touchPixels(event.tfinger.x, event.tfinger.y);
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                e.type = InputEvent::Type::FocusLost;
            else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                e.type = InputEvent::Type::FocusGained;
            else
                return;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            // Phones announce a switch to another app this way, and it is treated like losing the
            // window's focus.
            e.type = InputEvent::Type::FocusLost;
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            e.type = InputEvent::Type::FocusGained;
            break;
        default:
            return;
    }
    handleEvent(e);
}

}  // namespace engine
