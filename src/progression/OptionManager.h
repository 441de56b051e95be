#pragma once
// The joystick side of the options screen ("JOY_LEFT": 0 the left-hand layout, 1 the right-hand).

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

class OptionManager : public engine::Behaviour {
public:
    engine::Handle<engine::SceneObject> JoyLeft, btnLeft, JoyRight, btnRight;  // pictures and buttons
    engine::Handle<engine::SceneObject> GUI_OPJoy;                             // the joystick option panel

    void onStart() override;

    void clickActiveLeft();
    void clickActiveRight();
    void clickOpJoy();
    void clickBack();
    bool joyRight() const { return isJoyRight; }

private:
    bool isJoyRight = false;
};
