#pragma once
// The floating joystick follower: while the primary pointer is held, the joystick's rectangle
// follows it.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/input/Joystick.h"
#include "engine/ui/RectTransform.h"

class SettingCanvasByVek : public engine::Behaviour {
public:
    engine::Handle<engine::RectTransform> JoystickMain;  // the joystick's rectangle
    engine::Handle<engine::Joystick> joystick;           // the on-screen joystick (no behaviour)

    void onUpdate() override;
};
