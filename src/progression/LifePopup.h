#pragma once
// The buy-lives pop-up: 5 lives for 250 coins (the coin store when short), or 1 for a video.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

class LifePopup : public engine::Behaviour {
public:
    engine::Handle<engine::SceneObject> CoinStore;     // the coin store panel
    engine::Handle<engine::Text> CoinsTxt;             // the coin balance
    engine::Handle<engine::SceneObject> NoVideoPopup;  // the no-video message, when no network has a video
    engine::Handle<engine::Text> CoinsTxtInBtn;        // reference without behaviour

    void onUpdate() override;

    void RefillLivesWithCoins();
    void WatchAd();
    /// A video was watched to the end: one life, and the pop-up closes.
    void rewarding();
    void CloseLifePopup();
};
