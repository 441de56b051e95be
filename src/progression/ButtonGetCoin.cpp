/*
 * Sets up a day button and pays out its coins once. _Start gives it a day and an amount, check__
 * loads from the store whether the day was collected, and a tap records the day, adds the coins
 * and tells the DailyManager.
 */
#include "progression/ButtonGetCoin.h"

#include "core/CoinManager.h"
#include "core/ProgressionPorts.h"
#include "engine/core/Engine.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/TypeRegistry.h"
#include "progression/DailyManager.h"

#include <charconv>

namespace {
const engine::ComponentType<ButtonGetCoin> registration("ButtonGetCoin", [](auto& t) {
    t.field("day", &ButtonGetCoin::day)
        .field("coin", &ButtonGetCoin::coin)
        .field("txtTitle", &ButtonGetCoin::txtTitle)
        .field("txtCoin", &ButtonGetCoin::txtCoin)
        .field("btn", &ButtonGetCoin::btn)
        .field("block", &ButtonGetCoin::block)
        .op("onClickBtn", &ButtonGetCoin::onClickBtn);
});
}  // namespace

void ButtonGetCoin::_Start(const std::string& nameDay, int _coin) {
    day = nameDay;
    coin = std::to_string(_coin);
    // Remembered so that setting the button up again does not bind a second listener.
    if (btn && !listening_) listening_ = btn->onClick.bindOp(*this, "onClickBtn");
    if (txtCoin) txtCoin->setText(coin);
    if (txtTitle) txtTitle->setText(day);
}

void ButtonGetCoin::_blockButton(bool state) {
    if (block) block->setActive(state);
}

bool ButtonGetCoin::check__() {
    coinGeted = engine::prefs().getInt(day, 0) == 1;
    return coinGeted;
}

void ButtonGetCoin::onClickBtn() {
    // Tests the flag in memory, which check__ refreshes from the store; setting it at once makes a
    // second tap do nothing.
    if (coinGeted) return;
    coinGeted = true;
    auto& prefs = engine::prefs();
    prefs.setInt(day, 1);
    prefs.flush();
    if (DailyManager::Instance) DailyManager::Instance->resetAlldayly(day);
    // Stays 0 when `coin` does not begin with a number, while "50" gives 50.
    int amount = 0;
    std::from_chars(coin.data(), coin.data() + coin.size(), amount);
    CoinManager::GetCoin();
    CoinManager::coin += amount;
    CoinManager::UpCoin();
    progressionlinks::playSound(GameSound::DailyReward);
    if (DailyManager::Instance) DailyManager::Instance->showTextCoinEffect();
    _blockButton(true);
    if (DailyManager::Instance) DailyManager::Instance->clickBackDaily();
}
