#pragma once
// Keyboard and gamepad use of the on-screen buttons. A focus (engine::UiFocus, drawn by a
// FocusRing) always stands on one of the buttons a tap could reach now (a pop-up's dimmer hides the
// buttons behind it), so the first key press already acts: the stick, the d-pad, W A S D or the
// arrow keys move it to the nearest button in that direction, Enter, Space or a pad's A button
// press it, and Escape or a pad's B button press the screen's back button (the first reachable of
// `backButtons`). A button pressed with the mouse or a finger takes the focus. In a fight scene it
// rests while the match is played, when those axes steer the fighters.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/Button.h"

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

    /// The buttons a tap could reach now (usable, shown, not covered), top to bottom and left to right.
    void reachableButtons(std::vector<engine::Button*>& out) const;
    engine::Button* focused() const;

    enum class Direction { Up, Down, Left, Right };
    /// The reachable button nearest to `from` in a direction, or nullptr.
    engine::Button* neighbour(const engine::Button& from, Direction direction) const;

private:
    bool reachable(const engine::Button& button) const;
    void setFocus(engine::Button* button);
    engine::Button* chooseFocus() const;
    bool backPressed();

    std::vector<engine::Button*> buttons_;  // reused every frame
    engine::Handle<engine::Button> focus_;
    std::vector<engine::Handle<engine::Button>> earlier_;  // focused before, most recent last
    int heldDirection_ = -1;                               // the direction held, or -1
    double nextRepeat_ = 0.0;                              // real time of the next step while held
    bool confirmHeld_ = false;
    bool backHeld_ = false;
};
