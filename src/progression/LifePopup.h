#pragma once
// The buy-lives pop-up: 5 lives for 250 coins (the coin store when short), or 1 for a video.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"

class LifePopup : public engine::Behaviour {
public:
    engine::Handle<engine::SceneObject> CoinStore;     // the coin store panel
    engine::Handle<engine::Text> CoinsTxt;             // the coin balance
    engine::Handle<engine::SceneObject> NoVideoPopup;  // reference without behaviour
    engine::Handle<engine::Text> CoinsTxtInBtn;        // reference without behaviour

    void onUpdate() override;

    void RefillLivesWithCoins();
    void WatchAd();
    /// A video was watched to the end: one life, and the pop-up closes.
    void rewarding();
    void CloseLifePopup();
};
