#pragma once
// Keyboard and gamepad use of the on-screen buttons and sliders. A focus (engine::UiFocus, drawn by
// a FocusRing) always stands on one of the buttons or sliders a tap could reach now (a pop-up's
// dimmer hides the ones behind it), so the first key press already acts: the stick, the d-pad,
// W A S D or the arrow keys move it to the nearest one in that direction (on a slider, left and
// right move the slider's value by a twentieth of its range instead), Enter, Space or a pad's A
// button press a button, and Escape or a pad's B button press the screen's back button (the first reachable
// of `backButtons`, else a reachable button named after closing or going back; a navigator without
// `backButtons` leaves Escape to the match). Buttons of every canvas count, so a screen that another
// part of the game opens over this one is driven too. A button or slider pressed with the mouse or a finger
// takes the focus. In a fight scene it rests while the match is played, when those axes steer the fighters.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"

#include <vector>

class MenuNavigator : public engine::Behaviour {
public:
    float focusScale = 1.08f;                                  // the focused button is drawn this much larger
    std::vector<engine::Handle<engine::Button>> backButtons;   // "back", in order of preference
    std::vector<engine::Handle<engine::Button>> firstChoices;  // where the focus goes on a new screen
    std::vector<engine::Handle<engine::Button>> ignored;       // never focused (in-play buttons)

    void onCreate() override;
    void onUpdate() override;
    void onDisable() override;

    static constexpr float kSliderStep = 0.05f;  // share of a slider's range one left or right moves it

    /// The buttons a tap could reach now (usable, shown, not covered), top to bottom and left to right.
    void reachableButtons(std::vector<engine::Button*>& out) const;
    /// The buttons and sliders the focus can stand on now, in the same order.
    void reachableTargets(std::vector<engine::Widget*>& out) const;
    /// The focused button, or nullptr (also while a slider has the focus).
    engine::Button* focused() const;
    /// The focused button or slider, or nullptr.
    engine::Widget* focusedWidget() const { return focus_.get(); }

    enum class Direction { Up, Down, Left, Right };
    /// The reachable button or slider nearest to `from` in a direction, or nullptr.
    engine::Widget* neighbour(const engine::Widget& from, Direction direction) const;

private:
    bool reachable(const engine::Widget& target) const;
    engine::Button* backButton() const;
    void setFocus(engine::Widget* target);
    engine::Widget* chooseFocus() const;
    static void nudge(engine::Slider& slider, int steps);

    // A key or pad button whose presses are counted, so that one pressed and let go within a
    // frame still acts.
    struct Trigger {
        int key1, key2;
        engine::PadButton pad;
        unsigned seen = 0;  // the presses counted when last looked at
    };
    bool fired(Trigger& t) const;
    void syncTriggers();

    std::vector<engine::Widget*> targets_;  // reused every frame
    engine::Handle<engine::Widget> focus_;
    std::vector<engine::Handle<engine::Widget>> earlier_;  // focused before, most recent last
    int heldDirection_ = -1;                               // the direction held, or -1
    double nextRepeat_ = 0.0;                              // real time of the next step while held
    Trigger confirm_{engine::key::Return, engine::key::Space, engine::PadButton::A};
    Trigger back_{engine::key::Escape, -1, engine::PadButton::B};
    Trigger steps_[4] = {{engine::key::Up, engine::key::W, engine::PadButton::DpadUp},
                         {engine::key::Down, engine::key::S, engine::PadButton::DpadDown},
                         {engine::key::Left, engine::key::A, engine::PadButton::DpadLeft},
                         {engine::key::Right, engine::key::D, engine::PadButton::DpadRight}};
};
