/*
 * Sells one kind of booster for coins and shows how many the player holds. The stock lives in the
 * preference store under the offer's key; the member is a copy for display, refreshed on enabling
 * and after a purchase. Key and price come from the scene, so sellable() guards both showing the
 * stock and buying.
 */
#include "progression/Item_Booster.h"

#include "core/CoinManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/TypeRegistry.h"
#include "progression/BoosterManager.h"
#include "progression/Booster_Item.h"
#include "progression/EventAnimBuyCompleted.h"
#include "progression/TapSound.h"

namespace {
const engine::ComponentType<Item_Booster> registration("Item_Booster", [](auto& t) {
    t.field("txtValue", &Item_Booster::txtValue)
        .field("key_Booster", &Item_Booster::key_Booster)
        .field("keyUI", &Item_Booster::keyUI)
        .field("price", &Item_Booster::price)
        .field("btnBuy", &Item_Booster::btnBuy)
        .field("booster_item", &Item_Booster::booster_item)
        .field("NoCoinsMsg", &Item_Booster::NoCoinsMsg)
        .field("txtPrice", &Item_Booster::txtPrice)
        .op("OnClickBuy", &Item_Booster::OnClickBuy);
});
}  // namespace

void Item_Booster::onEnable() {
    showStock();
    if (txtPrice) txtPrice->setText(std::to_string(price));
}

void Item_Booster::onStart() {
    if (!booster_item) booster_item = object().getComponentInParent<Booster_Item>(true);
    if (!btnBuy) btnBuy = object().getComponentInChildren<engine::Button>(true);
    // The button finds the operation by its registered name, so this string and the one in the
    // registration must change together.
    if (btnBuy) btnBuy->onClick.bindOp(*this, "OnClickBuy");
    if (!sellable())
        engine::log::error("the booster offer \"{}\" sells \"{}\" for {} coins: not a booster stock or price",
                           object().name(), key_Booster, price);
}

bool Item_Booster::sellable() const {
    // With a negative price the subtraction in OnClickBuy would add coins.
    if (price < 0) return false;
    for (int i = 0; i < BoosterManager::kKinds; ++i)
        if (key_Booster == BoosterManager::stockKey(i)) return true;
    return false;
}

void Item_Booster::showStock() {
    // An offer that cannot be sold shows "X 0" without reading its key, which may belong to some
    // other preference.
    value = sellable() ? engine::prefs().getInt(key_Booster, 0) : 0;
    if (txtValue) txtValue->setText("X " + std::to_string(value));
}

void Item_Booster::OnClickBuy() {
    TapSound::play();
    if (!sellable()) return;  // logged at the start; nothing is taken
    // A balance equal to the price is enough: 50 coins buy a booster for 50 and leave 0.
    if (CoinManager::coin < price) {
        engine::log::info("Khong du tien");
        if (NoCoinsMsg) NoCoinsMsg->setActive(true);
        return;
    }
    CoinManager::coin -= price;
    CoinManager::UpCoin();
    if (booster_item) {
        booster_item->showBalance();
        if (booster_item->eventbuy) booster_item->eventbuy->setText(keyUI);
    }
    auto& prefs = engine::prefs();
    // The stock is read again, not taken from the member, because it may have changed since the
    // offer was enabled; 3 in the store becomes 4.
    value = prefs.getInt(key_Booster, 0) + 1;
    prefs.setInt(key_Booster, value);
    prefs.flush();
    if (txtValue) txtValue->setText("X " + std::to_string(value));
}
