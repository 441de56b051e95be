#pragma once
// One offer of the booster store: its stock ("X 3"), its price, and its buy button, which trades
// `price` coins for one booster of the kind stored under `key_Booster`.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <string>

class Booster_Item;

class Item_Booster : public engine::Behaviour {
public:
    engine::Handle<engine::Text> txtValue;      // "X " + the stock
    std::string key_Booster;                    // the stock key of the booster sold
    std::string keyUI;                          // the name shown by the purchase animation
    int price = 0;                              // coins
    engine::Handle<engine::Button> btnBuy;      // the buy button
    engine::Handle<Booster_Item> booster_item;  // the store panel above it
    engine::Handle<engine::SceneObject> NoCoinsMsg;
    engine::Handle<engine::Text> txtPrice;  // the price as the offer shows it

    void onEnable() override;
    void onStart() override;

    void OnClickBuy();
    int stock() const { return value; }

private:
    void showStock();
    /// key_Booster names a booster stock and the price is not negative (scene data is checked).
    bool sellable() const;
    int value = 0;  // the stock
};
