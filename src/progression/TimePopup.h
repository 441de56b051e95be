#pragma once
// The extra-time pop-up of a match: 40 s for 10 coins, 15 s for a video, or the match is lost.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

class TimePopup : public engine::Behaviour {
public:
    engine::Handle<engine::SceneObject> AdBtn;         // its video button
    engine::Handle<engine::SceneObject> NoVideoPopup;  // the no-video message, when no network has a video

    void onEnable() override;

    void BuywithCoins();
    void WatchAd();
    /// A video was watched to the end: 15 s more.
    void rewarding();
    /// Close: the match is lost.
    void CloseTimePopup();

private:
    void close();
    bool shownBefore_ = false;
};
