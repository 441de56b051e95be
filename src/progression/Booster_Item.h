#pragma once
// The booster store panel: the coin balance over its offers (Item_Booster), the purchase
// animation, the not-enough-coins message with its way to the coin store. Opened from the main
// menu's store chooser and, when a booster runs out, from inside a match.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

class EventAnimBuyCompleted;

class Booster_Item : public engine::Behaviour {
public:
    engine::Handle<engine::Text> txtCoin;            // the coin balance
    engine::Handle<EventAnimBuyCompleted> eventbuy;  // the purchase animation
    engine::Handle<engine::SceneObject> NoCoinsMsg;  // the not-enough-coins message
    engine::Handle<engine::SceneObject> CoinStore;   // the coin store panel
    engine::Handle<engine::SceneObject> Store;       // shown again when the store closes (the chooser)

    void onEnable() override;
    void onUpdate() override;

    void CloseNoCoinsMsg();
    void OpenCoinStore();
    /// Closes the store: back to `Store` when set; inside a match, back to play (or to the pause
    /// screen it was opened over).
    void CloseBoosterStore();
    /// Shows the balance held in memory.
    void showBalance();
};
