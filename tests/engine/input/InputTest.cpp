// Input axes: keyboard, gamepads and on-screen joysticks merged per axis, scripted overrides, and
// pause requests reaching behaviours.
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/Joystick.h"
#include "engine/platform/PlatformEvents.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "support/HookRecorder.h"

#include <SDL.h>
#include <gtest/gtest.h>

using engine::Input;
using engine::InputEvent;
using engine::PadAxis;
using engine::PadButton;
namespace key = engine::key;

namespace {

class InputTest : public ::testing::Test {
protected:
    testing_support::Journal journal;
    engine::Engine engine;
    Input& input = static_cast<Input&>(engine.addModule(std::make_unique<Input>()));

    void keyDown(int code) { input.handleEvent({InputEvent::Type::KeyDown, code}); }
    void keyUp(int code) { input.handleEvent({InputEvent::Type::KeyUp, code}); }
    void padAdded(int id) { input.handleEvent({InputEvent::Type::PadAdded, 0, id}); }
    void padRemoved(int id) { input.handleEvent({InputEvent::Type::PadRemoved, 0, id}); }
    void stick(int id, float x, float y) {
        input.handleEvent({InputEvent::Type::PadAxisMotion, static_cast<int>(PadAxis::LeftX), id, x});
        input.handleEvent({InputEvent::Type::PadAxisMotion, static_cast<int>(PadAxis::LeftY), id, y});
    }
    void button(int id, PadButton b, bool down) {
        input.handleEvent({down ? InputEvent::Type::PadButtonDown : InputEvent::Type::PadButtonUp,
                           static_cast<int>(b), id});
    }
};

TEST_F(InputTest, KeyboardDrivesBothPlayersByScancode) {
    struct Case {
        std::vector<int> held;
        float h, v, h2, v2;
    };
    const Case cases[] = {
        {{}, 0, 0, 0, 0},
        {{key::D}, 1, 0, 0, 0},
        {{key::A, key::W}, -1, 1, 0, 0},
        {{key::A, key::D}, 0, 0, 0, 0},  // opposite keys cancel
        {{key::Left, key::Down}, 0, 0, -1, -1},
        {{key::S, key::Right, key::Up}, 0, -1, 1, 1},
    };
    for (const Case& c : cases) {
        for (int k : c.held)
            keyDown(k);
        EXPECT_EQ(Input::getAxis("Horizontal"), c.h);
        EXPECT_EQ(Input::getAxis("Vertical"), c.v);
        EXPECT_EQ(Input::getAxis("Horizontal2"), c.h2);
        EXPECT_EQ(Input::getAxis("Vertical2"), c.v2);
        for (int k : c.held)
            keyUp(k);
    }
    EXPECT_EQ(Input::getAxis("Nope"), 0.0f);
}

TEST_F(InputTest, PressesAreCountedOncePerPressWhateverTheFrames) {
    keyDown(key::Return);
    keyUp(key::Return);  // within one frame: still a press
    keyDown(key::Return);
    input.handleEvent({InputEvent::Type::KeyDown, key::Return, 0, 0.0f, true});  // the key repeating
    EXPECT_EQ(input.keyPresses(key::Return), 2u);
    EXPECT_EQ(input.keyPresses(key::Space), 0u);
    EXPECT_EQ(input.keyPresses(-1), 0u);
    EXPECT_EQ(input.keyPresses(key::Count), 0u);
    padAdded(3);
    button(3, PadButton::A, true);
    button(3, PadButton::A, true);  // still held
    button(3, PadButton::A, false);
    button(3, PadButton::A, true);
    EXPECT_EQ(input.padButtonPresses(PadButton::A), 2u);
    EXPECT_EQ(input.padButtonPresses(PadButton::Count), 0u);
}

TEST_F(InputTest, RemappedKeysReplaceTheDefaults) {
    ASSERT_TRUE(input.bindKeys("Horizontal", key::J, key::L));
    keyDown(key::D);
    EXPECT_EQ(input.axis("Horizontal"), 0.0f);
    keyDown(key::L);
    EXPECT_EQ(input.axis("Horizontal"), 1.0f);
    EXPECT_FALSE(input.bindKeys("Sideways", key::J, key::L));
    EXPECT_EQ(Input::keyFromName("W"), key::W);
    EXPECT_EQ(Input::keyFromName("Left"), key::Left);
    EXPECT_EQ(Input::keyFromName("no such key"), -1);
}

TEST_F(InputTest, GamepadStickHasADeadZoneAndTheStrongestSourceWins) {
    padAdded(7);
    input.setDeadZone(0.2f);
    stick(7, 0.1f, 0.0f);  // inside the dead zone
    EXPECT_EQ(input.axis("Horizontal"), 0.0f);
    stick(7, 0.6f, 0.0f);  // rescaled: (0.6 - 0.2) / 0.8
    EXPECT_NEAR(input.axis("Horizontal"), 0.5f, 1e-5f);
    stick(7, 0.0f, -1.0f);  // pads report up as negative
    EXPECT_NEAR(input.axis("Vertical"), 1.0f, 1e-5f);

    // A key (1) beats a half-tilted stick pointing the other way; releasing it gives the stick back.
    stick(7, -0.6f, 0.0f);
    keyDown(key::D);
    EXPECT_EQ(input.axis("Horizontal"), 1.0f);
    keyUp(key::D);
    EXPECT_NEAR(input.axis("Horizontal"), -0.5f, 1e-5f);

    button(7, PadButton::DpadRight, true);  // the d-pad is full strength
    EXPECT_EQ(input.axis("Horizontal"), 1.0f);
    // Player 1's pad never moves player 2's axes.
    EXPECT_EQ(input.axis("Horizontal2"), 0.0f);
}

TEST_F(InputTest, PadsKeepTheirPlayerAndANewPadTakesTheFreeOne) {
    padAdded(10);
    padAdded(11);
    stick(10, 1.0f, 0.0f);
    stick(11, -1.0f, 0.0f);
    EXPECT_NEAR(input.axis("Horizontal"), 1.0f, 1e-5f);
    EXPECT_NEAR(input.axis("Horizontal2"), -1.0f, 1e-5f);

    padRemoved(10);  // player 1's pad leaves; player 2 keeps theirs
    EXPECT_EQ(input.axis("Horizontal"), 0.0f);
    EXPECT_NEAR(input.axis("Horizontal2"), -1.0f, 1e-5f);
    padAdded(12);
    stick(12, 0.0f, 1.0f);
    EXPECT_NEAR(input.axis("Vertical"), -1.0f, 1e-5f);  // the new pad is player 1's
    EXPECT_EQ(input.padCount(), 2);

    // Events of unknown pads and bad values are ignored.
    stick(99, 1.0f, 1.0f);
    input.handleEvent({InputEvent::Type::PadAxisMotion, 55, 12, 1.0f});
    input.handleEvent({InputEvent::Type::KeyDown, 100000});
    EXPECT_NEAR(input.axis("Vertical"), -1.0f, 1e-5f);
}

TEST_F(InputTest, OnScreenJoysticksFeedTheirAxesAndReleaseToZero) {
    auto* left = engine.world().createObject("JoyLeft")->addComponent<engine::Joystick>();
    auto* right = engine.world().createObject("JoyRight")->addComponent<engine::Joystick>();
    right->horizontalAxis = "Horizontal2";
    right->verticalAxis = "Vertical2";
    left->range = right->range = 100.0f;

    left->pointerDown(1, {50.0f, 0.0f});
    right->pointerDown(2, {0.0f, -300.0f});  // beyond the range: clamped to full tilt
    right->pointerDown(3, {100.0f, 0.0f});   // a second finger does not take a held joystick
    EXPECT_NEAR(input.axis("Horizontal"), 0.5f, 1e-5f);
    EXPECT_NEAR(input.axis("Vertical2"), -1.0f, 1e-5f);
    EXPECT_EQ(input.axis("Horizontal2"), 0.0f);

    left->pointerDrag(2, {-100.0f, 0.0f});  // another pointer's drag is not this joystick's
    EXPECT_NEAR(input.axis("Horizontal"), 0.5f, 1e-5f);
    left->pointerUp(1);
    EXPECT_EQ(input.axis("Horizontal"), 0.0f);

    right->object().setActive(false);  // a hidden joystick lets go and feeds nothing
    EXPECT_FALSE(right->held());
    EXPECT_EQ(input.axis("Vertical2"), 0.0f);
}

TEST_F(InputTest, FloatingJoystickCentresOnThePressAndMovesItsKnob) {
    auto* area = engine.world().createObject("Area");
    auto* base = engine.world().createObject("Base", area);
    auto* knob = engine.world().createObject("Knob", base);
    auto* joy = area->addComponent<engine::Joystick>();
    joy->floating = true;
    joy->base = base;
    joy->knob = knob;
    base->transform().setLocalPosition({-10, -10, 0});

    joy->pointerDown(4, {200.0f, 100.0f});
    EXPECT_EQ(input.axis("Horizontal"), 0.0f);  // pressed at its own centre
    EXPECT_EQ(base->transform().localPosition(), (engine::Vec3{200, 100, 0}));
    joy->pointerDrag(4, {200.0f, 160.0f});
    EXPECT_NEAR(input.axis("Vertical"), 0.6f, 1e-5f);
    EXPECT_EQ(knob->transform().localPosition(), (engine::Vec3{0, 60, 0}));
    joy->pointerUp(4);
    EXPECT_EQ(base->transform().localPosition(), (engine::Vec3{-10, -10, 0}));
    EXPECT_EQ(knob->transform().localPosition(), (engine::Vec3{0, 0, 0}));
}

// The on-screen stick shows while pointers steer: keys or a pad fade it out, a press brings it back,
// and one that is always shown never fades.
TEST_F(InputTest, TheJoystickFadesAfterKeysOrAPadAndComesBackForAPointer) {
    auto* area = engine.world().createObject("Area");
    auto* knob = engine.world().createObject("Knob", area);
    auto* knobImage = knob->addComponent<engine::Image>();
    auto* joy = area->addComponent<engine::Joystick>();
    joy->knob = knob;
    engine.runFrame();
    EXPECT_EQ(input.lastKind(), engine::InputKind::None);
    EXPECT_FLOAT_EQ(joy->visibility(), 1.0f);  // nothing used yet: shown

    keyDown(key::D);
    engine.runFor(0.1);
    EXPECT_GT(joy->visibility(), 0.0f);  // fading, not gone at once
    engine.runFor(0.3);
    EXPECT_FLOAT_EQ(joy->visibility(), 0.0f);
    EXPECT_FLOAT_EQ(knobImage->drawColor().a, 0.0f);

    input.handleEvent({InputEvent::Type::PointerDown, 1, 0, 0.0f, false, {10.0f, 10.0f}});
    engine.runFor(0.4);
    EXPECT_EQ(input.lastKind(), engine::InputKind::Pointer);
    EXPECT_FLOAT_EQ(knobImage->drawColor().a, 1.0f);

    padAdded(7);
    button(7, PadButton::A, true);
    auto* other = engine.world().createObject("Other")->addComponent<engine::Joystick>();
    other->alwaysShown = true;
    engine.runFor(0.4);
    EXPECT_EQ(input.lastKind(), engine::InputKind::Pad);
    EXPECT_FLOAT_EQ(joy->visibility(), 0.0f);
    EXPECT_FLOAT_EQ(other->visibility(), 1.0f);
}

TEST_F(InputTest, ScriptedOverrideReplacesEverySourceUntilCleared) {
    keyDown(key::D);
    ASSERT_TRUE(input.setOverride("Horizontal", -0.25f));
    EXPECT_EQ(input.axis("Horizontal"), -0.25f);
    EXPECT_TRUE(input.setOverride("Vertical", 7.0f));
    EXPECT_EQ(input.axis("Vertical"), 1.0f);  // clamped
    EXPECT_FALSE(input.setOverride("Sideways", 0.5f));
    input.clearOverrides();
    EXPECT_EQ(input.axis("Horizontal"), 1.0f);
}

TEST_F(InputTest, EscapeStartAndFocusLossArePauseRequests) {
    engine.world().createObject("Lives")->addComponent<testing_support::HookRecorder>(&journal, "l");
    auto pauses = [&] {
        std::vector<std::string> out;
        for (const auto& e : journal.entries)
            if (e == "l:pause" || e == "l:resume") out.push_back(e);
        journal.clear();
        return out;
    };
    using Entries = std::vector<std::string>;
    pauses();

    // Escape: the game reads the request; behaviours hear of a pause and, a frame later, the resume.
    keyDown(key::Escape);
    input.handleEvent({InputEvent::Type::KeyDown, key::Escape, 0, 0.0f, true});  // a repeat adds nothing
    EXPECT_TRUE(input.pauseRequested());
    EXPECT_EQ(pauses(), (Entries{"l:pause"}));
    engine.runFrame();
    EXPECT_EQ(pauses(), (Entries{"l:resume"}));
    EXPECT_TRUE(input.takePauseRequest());
    EXPECT_FALSE(input.takePauseRequest());

    padAdded(3);
    button(3, PadButton::Start, true);
    button(3, PadButton::Start, true);  // held, not pressed again
    EXPECT_EQ(pauses(), (Entries{"l:pause"}));
    engine.runFrame();
    pauses();

    // Focus loss pauses (and releases held keys) until the focus is back; Escape meanwhile adds
    // a request but no second pause.
    keyDown(key::D);
    input.handleEvent({InputEvent::Type::FocusLost});
    EXPECT_FALSE(input.hasFocus());
    EXPECT_EQ(input.axis("Horizontal"), 0.0f);
    keyDown(key::Escape);
    engine.runFrames(3);
    EXPECT_TRUE(engine.applicationPaused());
    input.handleEvent({InputEvent::Type::FocusGained});
    EXPECT_FALSE(engine.applicationPaused());
    EXPECT_EQ(pauses(), (Entries{"l:pause", "l:resume"}));
    EXPECT_TRUE(input.takePauseRequest());

    // A request nobody took is dropped when a scene loads.
    engine.scenes().registerScene("Other", [](engine::World&) {});
    keyDown(key::Escape);
    ASSERT_TRUE(engine.scenes().loadNow("Other"));
    EXPECT_FALSE(input.pauseRequested());
}

TEST_F(InputTest, PlatformEventsFromThePumpReachTheAxes) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = SDL_SCANCODE_UP;
    engine::PlatformEvents::dispatch(&e);
    EXPECT_EQ(input.axis("Vertical2"), 1.0f);
    e.type = SDL_KEYUP;
    engine::PlatformEvents::dispatch(&e);
    EXPECT_EQ(input.axis("Vertical2"), 0.0f);

    padAdded(5);  // a pad the platform opened has the same instance id in its events
    SDL_Event axis{};
    axis.type = SDL_CONTROLLERAXISMOTION;
    axis.caxis.which = 5;
    axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    axis.caxis.value = -32768;
    engine::PlatformEvents::dispatch(&axis);
    EXPECT_NEAR(input.axis("Horizontal"), -1.0f, 1e-5f);

    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    engine::PlatformEvents::dispatch(&focus);
    EXPECT_TRUE(engine.applicationPaused());
    focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    engine::PlatformEvents::dispatch(&focus);
    EXPECT_FALSE(engine.applicationPaused());
}

TEST_F(InputTest, TwoJoysticksOnACanvasTakeTwoFingersAtOnce) {
    engine::Screen::setSize(1920, 1080);  // canvas units are screen pixels here
    auto* canvas = engine.world().createObject("Canvas");
    canvas->addComponent<engine::Canvas>();
    auto makeJoystick = [&](const char* name, engine::Vec2 anchor, const char* h, const char* v) {
        auto* area = engine.world().createObject(name, canvas);
        auto* rect = area->addComponent<engine::RectTransform>();
        rect->anchorMin = rect->anchorMax = anchor;
        rect->size = {400, 400};
        auto* joy = area->addComponent<engine::Joystick>();
        joy->horizontalAxis = h;
        joy->verticalAxis = v;
        auto* knob = engine.world().createObject("Knob", area);
        knob->addComponent<engine::RectTransform>()->size = {80, 80};
        knob->addComponent<engine::Image>();  // the press lands on the knob and goes up to the joystick
        joy->knob = knob;
        return joy;
    };
    auto* left = makeJoystick("Left", {0.25f, 0.5f}, "Horizontal", "Vertical");
    auto* right = makeJoystick("Right", {0.75f, 0.5f}, "Horizontal2", "Vertical2");

    // Screen points: y grows downwards. The left area's centre is (480, 540), the right's (1440, 540).
    EXPECT_EQ(engine::UiPointer::down(1, {480, 540}), left);
    EXPECT_EQ(engine::UiPointer::down(2, {1440, 540}), right);
    engine::UiPointer::drag(1, {530, 540});   // 50 units right
    engine::UiPointer::drag(2, {1440, 340});  // 200 units up: beyond the range of 100
    EXPECT_NEAR(input.axis("Horizontal"), 0.5f, 1e-4f);
    EXPECT_NEAR(input.axis("Vertical2"), 1.0f, 1e-4f);
    EXPECT_EQ(left->knob.get()->transform().localPosition(), (engine::Vec3{50, 0, 0}));
    engine::UiPointer::drag(1, {480, 900});  // drags outside the area still steer
    EXPECT_NEAR(input.axis("Vertical"), -1.0f, 1e-4f);
    engine::UiPointer::up(1, {480, 900});
    EXPECT_EQ(input.axis("Vertical"), 0.0f);
    EXPECT_NEAR(input.axis("Vertical2"), 1.0f, 1e-4f);
    engine::UiPointer::cancelAll();
    EXPECT_EQ(input.axis("Vertical2"), 0.0f);
    engine::Screen::setSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
}

TEST_F(InputTest, PrimaryPointerIsTheMouseOrTheFirstFingerWhileHeld) {
    EXPECT_FALSE(Input::primaryPointerPosition());
    auto pointer = [&](InputEvent::Type type, int id, engine::Vec2 at) {
        InputEvent e{type, id};
        e.screen = at;
        input.handleEvent(e);
    };
    pointer(InputEvent::Type::PointerDown, 3, {100, 200});  // a finger
    pointer(InputEvent::Type::PointerDown, 4, {900, 200});  // a second finger is not the primary one
    pointer(InputEvent::Type::PointerMove, 4, {950, 250});
    pointer(InputEvent::Type::PointerMove, 3, {120, 210});
    EXPECT_EQ(Input::primaryPointerPosition(), (engine::Vec2{120, 210}));
    pointer(InputEvent::Type::PointerUp, 4, {950, 250});
    EXPECT_TRUE(Input::primaryPointerPosition());
    pointer(InputEvent::Type::PointerUp, 3, {120, 210});
    EXPECT_FALSE(Input::primaryPointerPosition());

    // The mouse through the platform events; releasing outside the window is covered by focus loss.
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 40;
    down.button.y = 30;
    engine::PlatformEvents::dispatch(&down);
    EXPECT_EQ(input.primaryPointer(), (engine::Vec2{40, 30}));
    input.handleEvent({InputEvent::Type::FocusLost});
    EXPECT_FALSE(input.primaryPointer());
}

}  // namespace
