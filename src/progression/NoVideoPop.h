#pragma once
// The no-video message: opening it closes the buy-lives pop-up; OK reopens that and closes this.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

class NoVideoPop : public engine::Behaviour {
public:
    engine::Handle<engine::SceneObject> AddLifePopup;  // the buy-lives pop-up

    void onEnable() override;
    void okButtonPressed();
};
