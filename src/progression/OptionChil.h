#pragma once
// One on/off switch of the options screen ("MUSIC", "SOUND" or "VIBRATION"), stored at once and
// applied to the scene's audio sources.

#include "engine/ui/Button.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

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
