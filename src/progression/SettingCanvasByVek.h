#pragma once
// The floating joystick follower: while the primary pointer is held, the joystick's rectangle
// follows it.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Joystick.h"
#include "engine/RectTransform.h"

class SettingCanvasByVek : public engine::Behaviour {
public:
    engine::Handle<engine::RectTransform> JoystickMain;  // the joystick's rectangle
    engine::Handle<engine::Joystick> joystick;           // the on-screen joystick (no behaviour)

    void onUpdate() override;
};
