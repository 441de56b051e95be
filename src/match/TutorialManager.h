#pragma once
// The controls tutorial: a two-page overlay ("canvasTutorial") that a story level opens in front
// of its mission panel while "NEVERSHOWAGAIN" is 0. Page 1 explains the joystick and offers the
// two control layouts, page 2 the attack controls; page dots, the next and back buttons and a
// sideways swipe flip the pages. Done or never-show-again remove it and show the mission panel.
// Opening it keeps the stored layout; only a tap on a layout button changes it.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Widget.h"

#include <vector>

class TutorialManager : public engine::Behaviour {
public:
    engine::Handle<engine::SceneObject> joystickTip;      // page 1: the joystick
    engine::Handle<engine::SceneObject> ControlTip;       // page 2: the attack controls
    engine::Handle<engine::SceneObject> btnNext;          // shown on page 1 only
    engine::Handle<engine::SceneObject> panelBlockLeft;   // marks the stick-on-the-left choice
    engine::Handle<engine::SceneObject> panelBlockRight;  // marks the stick-on-the-right choice
    engine::Handle<engine::Widget> statusA, statusB;      // the two page dots
    std::vector<engine::Handle<engine::Widget>> spr;      // [0] the current page's dot look, [1] the other's
    bool inTipJoy = false;                                // page 1 is shown
    bool isJoyLeft = false;  // the inverse of GUIManager.joystickIsLeft: true = stick on the left
    bool a = false, b = false, c = false;  // TipJoystick, setJoyLeft, setJoyRight have run once

    void onEnable() override;
    void onStart() override;

    /// Page 1.
    void TipJoystick();
    /// Page 2.
    void TipControl();
    /// A swipe: the other page.
    void dragging();
    /// The layout with the stick on the right (stores "JOY_LEFT" 1).
    void setJoyLeft();
    /// The layout with the stick on the left (stores "JOY_LEFT" 0).
    void setJoyRight();
    void saveDateJoyLeft(int state);
    void SendInfoToGUI();
    void clickDone();
    void NeverShowAgain();

private:
    /// The markers of the layout `isJoyLeft` names.
    void showLayout();
    void close();
};
