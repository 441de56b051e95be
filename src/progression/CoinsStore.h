#pragma once
// The coin store panel: its only way to earn coins is a rewarded video (50 coins).

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

class CoinsStore : public engine::Behaviour {
public:
    engine::Handle<engine::Text> CoinsText;            // the balance
    engine::Handle<engine::SceneObject> Store;         // the panel to return to when closing
    engine::Handle<engine::SceneObject> NoVideoPopup;  // the no-video message, when no network has a video

    void onEnable() override;
    void onUpdate() override;

    void WatchVideo();
    /// A video was watched to the end: 50 coins.
    void GetCoins();
    void CloseCoinStore();

private:
    void showBalance();
};
