#pragma once
// Player input: named axes in [-1, 1] ("Horizontal", "Vertical" for player 1, "Horizontal2",
// "Vertical2" for player 2), fed by
//   - the keyboard, by scancode (so layouts do not matter): player 1 W A S D, player 2 the arrow
//     keys; every key can be bound to another (KeyBindings.h, the controls screen), and the next
//     key pressed can be captured for that instead of steering;
//   - gamepads through the platform's controller interface, hot-plugged: the first connected pad
//     steers player 1 (left stick and d-pad), the second player 2 (a pad keeps its player while it
//     stays connected; a new pad takes the first free player); stick values inside the dead
//     zone read 0, the rest is rescaled so the edge of the dead zone is 0 and full tilt is 1;
//   - on-screen joysticks (Joystick.h), several at once;
// The strongest source (largest magnitude) wins per axis. A scripted override (`--script`, tests)
// replaces every source of its axis until it is cleared.
//
// Escape, a gamepad's start button and losing the window focus are a pause request: the game reads
// it with pauseRequested() and takes it with takePauseRequest() (a request not taken is dropped when
// a scene loads). Behaviours get onAppPause(true) when the focus goes and onAppPause(false) when it
// comes back; for Escape and start they get onAppPause(true) at once and onAppPause(false) at the
// start of the next frame, as the game itself goes on running.
//
// The module hears the platform's events through its onPlatformEvent hook (the platform's event
// pump hands every event to the engine's modules) for keys, controllers, window focus and pointers;
// tests feed handleEvent() with platform-neutral events. Axes are computed when read, so reading costs
// nothing per frame.
//
//   float h = engine::Input::getAxis("Horizontal");

#include "engine/core/EngineModule.h"
#include "engine/core/Math.h"
#include "engine/input/KeyBindings.h"

#include <array>
#include <bitset>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

union SDL_Event;

namespace engine {

/// Keyboard scancodes (USB usage codes, the same numbers the platform layer uses).
namespace key {
inline constexpr int A = 4, B = 5, C = 6, D = 7, E = 8, F = 9, G = 10, H = 11, I = 12, J = 13, K = 14;
inline constexpr int L = 15, M = 16, N = 17, O = 18, P = 19, Q = 20, R = 21, S = 22, T = 23, U = 24;
inline constexpr int V = 25, W = 26, X = 27, Y = 28, Z = 29;
inline constexpr int Return = 40, Escape = 41, Backspace = 42, Tab = 43, Space = 44;
inline constexpr int F1 = 58, F11 = 68, F12 = 69;
inline constexpr int Right = 79, Left = 80, Down = 81, Up = 82;
inline constexpr int Count = 512;  // scancodes are below this
}  // namespace key

/// Gamepad buttons and axes (the platform's controller numbering).
enum class PadButton {
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Count
};
enum class PadAxis { LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight, Count };

/// A platform-neutral input event (what handleSdlEvent turns platform events into).
struct InputEvent {
    enum class Type {
        KeyDown,
        KeyUp,
        PadAdded,
        PadRemoved,
        PadButtonDown,
        PadButtonUp,
        PadAxisMotion,
        FocusLost,
        FocusGained,
        PointerDown,
        PointerMove,
        PointerUp
    };
    Type type = Type::KeyDown;
    int code = 0;         // scancode, PadButton, PadAxis, or the pointer id (0: the mouse)
    int pad = 0;          // the pad's instance id (pad events)
    float value = 0.0f;   // axis motion, -1..1 (y grows downwards, as pads report it)
    bool repeat = false;  // a key held down repeating
    Vec2 screen{};        // pointer events: pixels from the upper-left corner of the screen
};

/// What the player steered with last: the on-screen controls show for pointers and hide for keys
/// and pads.
enum class InputKind { None, Pointer, Keys, Pad };

class Input : public EngineModule {
public:
    static constexpr int kAxisCount = 4;
    static constexpr int kMaxPads = 4;
    static constexpr int kPlayers = 2;

    /// `usePlatform`: open gamepads through the platform (false in headless runs and tests).
    explicit Input(bool usePlatform = false);
    ~Input() override;
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    /// The running input module, or nullptr.
    static Input* current();
    /// The axis value of the running module (0 when there is none or the name is unknown).
    static float getAxis(std::string_view name);

    /// The value of a named axis in [-1, 1]; 0 for unknown names.
    float axis(std::string_view name) const;
    /// The value of one source only (tests, diagnostics).
    float keyboardAxis(std::string_view name) const;
    float padAxis(std::string_view name) const;
    float joystickAxis(std::string_view name) const;

    // ---- Keyboard ----
    /// Binds an axis to a negative and a positive key (replaces its keys); false for unknown axes.
    bool bindKeys(std::string_view axisName, int negativeKey, int positiveKey);
    /// The scancode of a key name ("W", "Left"), or -1.
    static int keyFromName(std::string_view name);
    bool keyHeld(int scancode) const;
    /// Uses these keys for both players' axes from now on.
    void applyBindings(const KeyBindings& bindings);
    const KeyBindings& bindings() const { return bindings_; }

    /// The next key pressed (not a held key repeating) is captured instead of acting: it moves no
    /// axis and raises no pause request. Used to rebind a key; Escape is captured too, so the
    /// caller can take it as "cancel".
    void beginKeyCapture();
    void cancelKeyCapture();
    bool capturingKey() const { return capturing_; }
    /// The key captured since beginKeyCapture (once), or nothing yet.
    std::optional<int> takeCapturedKey();
    /// How many times the key went down since the start (a press and its release within one frame
    /// still counts: menus compare the count with the one they saw last).
    unsigned keyPresses(int scancode) const;

    // ---- Gamepads ----
    /// Whether any connected pad holds `button` (menus: A confirms, B goes back).
    bool padButtonHeld(PadButton button) const;
    /// How many times `button` went down on any pad since the start.
    unsigned padButtonPresses(PadButton button) const;
    /// Stick values below this magnitude read 0 (0..0.95).
    void setDeadZone(float deadZone);
    float deadZone() const { return deadZone_; }
    /// Number of pads connected.
    int padCount() const;
    struct PadInfo {
        int player = 0;    // 1 or 2 for the pads that steer a fighter, 0 for the others
        std::string name;  // as the platform names the pad
    };
    /// The connected pads in the order of their slots.
    std::vector<PadInfo> connectedPads() const;
    /// Grows by one whenever a pad connects or disconnects (to refresh a list only then).
    int padChanges() const { return padChanges_; }
    /// The platform handle of the pad of a player (0 or 1), or nullptr (rumble).
    void* playerPadHandle(int player) const;
    /// Vibrates the pad of a player for `seconds` at `strength` 0..1; false when there is no pad.
    bool rumble(int player, float strength, float seconds);

    /// The kind of the player's last deliberate input (a key pressed, a pad button or a stick pushed
    /// well over, a pointer pressed); None before the first. Kept across scene loads.
    InputKind lastKind() const { return lastKind_; }
    /// The same for the running module (None without one).
    static InputKind lastInputKind();

    // ---- Pointer ----
    /// While the primary pointer (the mouse's left button, or the first finger down when no other
    /// pointer is held) is held: its position in screen pixels (upper-left origin); else nothing.
    std::optional<Vec2> primaryPointer() const;
    /// The same for the running module (nothing without one).
    static std::optional<Vec2> primaryPointerPosition();

    // ---- Scripted overrides ----
    /// Replaces every source of the axis with `value` (clamped); false for unknown axes.
    bool setOverride(std::string_view axisName, float value);
    void clearOverride(std::string_view axisName);
    void clearOverrides();

    // ---- Pause requests ----
    bool pauseRequested() const { return pauseRequested_; }
    /// True (once) when a pause request was pending; clears it.
    bool takePauseRequest();
    bool hasFocus() const { return focused_; }
    /// Raises a pause request as Escape does (scripts, tests).
    void requestPause();

    void onFrameBegin() override;
    void onSceneLoaded() override;

    // ---- Events ----
    void handleEvent(const InputEvent& event);
    /// Translates and handles one platform event (keys, controllers, window focus); others are ignored.
    void handleSdlEvent(const SDL_Event& event);
    void onPlatformEvent(const void* sdlEvent) override;
    /// Registers a pad opened by the platform layer, with its platform handle and name.
    void attachPad(int instanceId, void* handle, std::string name = "Gamepad");

private:
    struct AxisBinding {
        const char* name;
        int player;                       // 0 or 1: whose pad feeds it
        bool vertical;                    // pad y axis (inverted: up is +1)
        std::array<int, 2> negativeKeys;  // -1: unused
        std::array<int, 2> positiveKeys;
        std::optional<float> override;
    };
    struct Pad {
        int instanceId = -1;  // -1: free slot
        void* handle = nullptr;
        std::array<float, static_cast<int>(PadAxis::Count)> axes{};
        std::bitset<static_cast<int>(PadButton::Count)> buttons;
        std::string name;
    };

    const AxisBinding* findAxis(std::string_view name) const;
    AxisBinding* findAxis(std::string_view name);
    const Pad* playerPad(int player) const;
    Pad* padById(int instanceId);
    float keyboardValue(const AxisBinding& axis) const;
    float padValue(const AxisBinding& axis) const;
    void setFocus(bool focused);

    std::array<AxisBinding, kAxisCount> axes_;
    std::bitset<key::Count> keys_;
    std::array<unsigned, key::Count> keyPresses_{};
    std::array<unsigned, static_cast<int>(PadButton::Count)> padPresses_{};
    std::array<Pad, kMaxPads> pads_;
    KeyBindings bindings_;
    bool capturing_ = false;
    std::optional<int> captured_;
    int padChanges_ = 0;
    float deadZone_ = 0.2f;
    bool usePlatform_ = false;
    bool pauseRequested_ = false;
    InputKind lastKind_ = InputKind::None;
    bool focused_ = true;
    bool resumeNextFrame_ = false;  // onAppPause(false) owed for a pause request
    int primaryId_ = -1;            // the pointer held as the primary one, -1: none
    Vec2 primaryAt_{};
};

}  // namespace engine
