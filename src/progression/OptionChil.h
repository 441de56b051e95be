#pragma once
// One on/off switch of the options screen ("MUSIC", "SOUND" or "VIBRATION"), stored at once and
// applied to the scene's audio sources.

#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/SceneObject.h"

#include <string>
#include <vector>

class OptionChil : public engine::Behaviour {
public:
    std::string key;                                    // "MUSIC", "SOUND" or "VIBRATION"
    std::vector<engine::Handle<engine::Button>> bttn;   // every button that flips this switch
    engine::Handle<engine::SceneObject> go_On, go_Off;  // shown in the on and off state

    void onStart() override;

    void OnClickButton();
    void changeStatus(bool on);
    void UpToPref();
    bool status() const { return _status; }

private:
    bool _status = false;
};
