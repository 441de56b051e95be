#pragma once
// Keyboard and gamepad use of the on-screen buttons: the stick, the d-pad, W A S D or the arrow
// keys move a focus over the buttons that a tap could reach now (a pop-up's dimmer hides the
// buttons behind it), Enter or Space presses the focused one. It wakes on the first such input, so
// mouse and touch players never see a focus, and in a fight scene it rests while the match is
// played, when those axes steer the fighters.

#include "engine/ui/Button.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <vector>

class MenuNavigator : public engine::Behaviour {
public:
    float focusScale = 1.08f;  // the focused button is drawn this much larger

    void onCreate() override;
    void onUpdate() override;
    void onDisable() override;

    /// The buttons a tap could reach now, top to bottom and left to right.
    void reachableButtons(std::vector<engine::Button*>& out) const;
    engine::Button* focused() const { return focus_.get(); }

private:
    void setFocus(engine::Button* button);
    std::vector<engine::Button*> buttons_;  // reused every frame
    engine::Handle<engine::Button> focus_;
    bool engaged_ = false;  // keyboard or pad navigation has been used
    int lastStep_ = 0;      // the direction held last frame (-1, 0, 1), for one step per press
    bool confirmHeld_ = false;
};
