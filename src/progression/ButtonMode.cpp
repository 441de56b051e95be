/*
 * Fills one story button from its MODEINFO record and handles opening or buying that story. _SETUP
 * copies the record, adds up the stars and reads the unlock key, and SetStatus then shows either
 * the playable button or the lock with its price. Tapping an open story hands the record to the
 * LevelManager and switches the menu to the level list. Tapping the lock only opens a popup; the
 * purchase is the separate operation onClick_bttnUnlock.
 */
#include "progression/ButtonMode.h"

#include "core/CoinManager.h"
#include "core/RAMMode.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Sprite.h"
#include "progression/LevelManager.h"
#include "progression/LockedLevel.h"
#include "progression/SelectModeManager.h"
#include "progression/SelectModeScript.h"
#include "progression/StartManager.h"
#include "progression/TapSound.h"

namespace {
const engine::ComponentType<ButtonMode> registration("ButtonMode", [](auto& t) {
    t.field("key", &ButtonMode::key)
        .field("info", &ButtonMode::info)
        .field("numStarActive", &ButtonMode::numStarActive)
        .field("bttnMode", &ButtonMode::bttnMode)
        .field("bttnUnlock", &ButtonMode::bttnUnlock)
        .field("txtPriceUnlock", &ButtonMode::txtPriceUnlock)
        .field("imgUnlock", &ButtonMode::imgUnlock)
        .field("priceUnlock", &ButtonMode::priceUnlock)
        .field("colors", &ButtonMode::colors)
        .field("txtTitle", &ButtonMode::txtTitle)
        .field("imageMap", &ButtonMode::imageMap)
        .field("LockedPopup", &ButtonMode::LockedPopup)
        .field("RateusPopup", &ButtonMode::RateusPopup)
        .op("OnClickButton", &ButtonMode::OnClickButton)
        .op("ShowLockedPopup", &ButtonMode::ShowLockedPopup)
        .op("onClick_bttnUnlock", &ButtonMode::onClick_bttnUnlock);
});

// `colors` holds the title colour for unlocked at 0 and for locked at 1; a list that is too short
// gives white.
engine::Color colorAt(const std::vector<engine::Color>& colors, std::size_t i) {
    return i < colors.size() ? colors[i] : engine::Color{1, 1, 1, 1};
}
}  // namespace

void ButtonMode::onCreate() {
    if (bttnUnlock) bttnUnlock->onClick.bindOp(*this, "ShowLockedPopup");
}

int ButtonMode::starsOf(const std::string& key, int maxLevel) {
    auto& prefs = engine::prefs();
    int stars = 0;
    for (int n = 1; n <= maxLevel; ++n) {
        const int state = prefs.getInt(key + std::to_string(n), 0);
        // 4 marks a level that is open but not completed, not four stars. States 3, 2, 4 and 0 add
        // up to 5.
        if (state != 4) stars += state;
    }
    return stars;
}

void ButtonMode::_SETUP(const MODEINFO& record) {
    CURmodeInfo = record;
    key = record.keyMode;
    priceUnlock = record.price;
    maxLevel = record.maxLevel;
    nameUI = record.nameUI;
    // A picture that fails to load is logged and the image keeps the sprite it had; the rest of
    // the setup still runs.
    if (imageMap && !record.imageMode.empty()) {
        if (engine::SpritePtr picture = engine::Sprite::load(record.imageMode))
            imageMap->sprite = picture;
        else
            engine::log::error("ButtonMode: the picture \"{}\" of \"{}\" cannot be used", record.imageMode,
                               key);
    }
    if (txtPriceUnlock) txtPriceUnlock->setText(std::to_string(priceUnlock));
    numStarActive = starsOf(key, maxLevel);
    // Three stars is the most a level gives, so 5 stars over 20 levels reads "5/60".
    if (info) info->setText(std::to_string(numStarActive) + "/" + std::to_string(maxLevel * 3));
    // Only a stored 1 unlocks; a missing key means locked.
    unlocked = engine::prefs().getInt(key + "unlocked", 0) == 1;
    SetStatus(unlocked);
    if (txtTitle) {
        txtTitle->setText(nameUI);
        txtTitle->color = colorAt(colors, unlocked ? 0 : 1);
    }
}

void ButtonMode::SetStatus(bool isUnlocked) {
    // The story button and the lock parts get opposite states, so just one of the two can be used
    // at a time.
    if (bttnMode) bttnMode->interactable = isUnlocked;
    if (bttnUnlock) bttnUnlock->object().setActive(!isUnlocked);
    if (txtPriceUnlock) txtPriceUnlock->object().setActive(!isUnlocked);
    if (imgUnlock) imgUnlock->setActive(!isUnlocked);
}

void ButtonMode::showUnlocked(engine::Color titleColor) {
    // Changes this button alone and writes nothing to the store. Setting `unlocked` makes
    // ShowLockedPopup and onClick_bttnUnlock return early from now on.
    unlocked = true;
    SetStatus(true);
    if (txtTitle) txtTitle->color = titleColor;
}

void ButtonMode::OnClickButton() {
    TapSound::play();
    RAMMode::maxlevel = maxLevel;
    // Passes on the record kept by _SETUP, so the button must have been set up before it is
    // tapped.
    if (LevelManager::Instance) LevelManager::Instance->_setInfo(CURmodeInfo);
    if (StartManager::Instance) StartManager::Instance->activeLevelManager();
}

void ButtonMode::ShowLockedPopup() {
    if (unlocked) return;
    // Stores which story was picked before the popup is shown, so the choice can be read from
    // "StoryName" while it is open.
    engine::prefs().setString("StoryName", key);
    engine::log::info("Selected Story Name is: {}", key);
    if (LockedPopup) LockedPopup->setActive(true);
}

void ButtonMode::onClick_bttnUnlock() {
    if (unlocked) return;
    // Exactly enough coins will do: 100 coins against a price of 100 buys the story and leaves 0.
    if (CoinManager::coin < priceUnlock) {
        engine::log::info("Khong du tien unlock mode");
        // Tell the player too, with the way to the coin store.
        if (LockedLevel::Instance) LockedLevel::Instance->showNotEnoughCoins(key);
        return;
    }
    CoinManager::coin -= priceUnlock;
    CoinManager::UpCoin();
    if (SelectModeScript::Instance) SelectModeScript::Instance->refresh();
    showUnlocked(colorAt(colors, 0));
    SelectModeManager::writeUnlock(key);
}
