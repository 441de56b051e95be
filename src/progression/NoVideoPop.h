#pragma once
// The no-video message ("No video available right now"), opened when a rewarded video is asked for
// and no network has one: opening it closes the pop-up that asked (the buy-lives pop-up, the
// extra-time pop-up, the coin store); OK reopens that and closes this.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

class NoVideoPop : public engine::Behaviour {
public:
    engine::Handle<engine::SceneObject> AddLifePopup;  // the pop-up that asked for the video

    void onEnable() override;
    void okButtonPressed();
};
