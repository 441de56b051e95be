/*
 * Sells the story whose key is in the "StoryName" preference. Enabling the panel looks up that
 * key's price and shows it; the coin button reads the key again, takes the price and unlocks the
 * story through the SelectModeManager, or directly in the store when there is none. The price
 * table also fixes the story order that the index functions translate to and from. Other code can
 * open the panel for a given story with the shortage message already showing.
 */
#include "progression/LockedLevel.h"

#include "core/CoinManager.h"
#include "core/CoreState.h"
#include "core/ProgressionPorts.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/TypeRegistry.h"
#include "progression/SelectModeManager.h"
#include "progression/SelectModeScript.h"
#include "progression/TapSound.h"

#include <array>
#include <string_view>

engine::InstanceSlot<LockedLevel> LockedLevel::Instance;

namespace {
// Its row in the table of process-wide state (core/CoreState.h).
CoreState::StartValue resetInstance{"LockedLevel::Instance", LockedLevel::Instance};

const engine::ComponentType<LockedLevel> registration("LockedLevel", [](auto& t) {
    t.field("CoinsText", &LockedLevel::CoinsText)
        .field("CoinStore", &LockedLevel::CoinStore)
        .field("NotEnoughCoins", &LockedLevel::NotEnoughCoins)
        .op("OnButtons", &LockedLevel::OnButtons);
});

// A row's position is as important as its price: GetIndexOfButton hands it to UnlockSelectedMode,
// so moving or inserting a row changes which index a story gets.
struct StoryPrice {
    std::string_view key;
    int price;
};
// The stories in their fixed order with the unlock prices; the first is open from the start.
constexpr std::array<StoryPrice, 12> kStories = {{{"PathOfNinja", 0},
                                                  {"Gravity", 2500},
                                                  {"Cowboy", 3500},
                                                  {"StickOfLaw", 4500},
                                                  {"Classic", 5000},
                                                  {"DeadlySpikes", 6000},
                                                  {"PathOfNinja2", 10000},
                                                  {"Boxer", 10000},
                                                  {"Advanced", 12000},
                                                  {"Viking", 15000},
                                                  {"Viking2", 20000},
                                                  {"Sword", 25000}}};

// Searching backwards from position 0 can match only at the very start, so the rest of a long name
// is not scanned.
bool startsWith(const std::string& text, std::string_view prefix) { return text.rfind(prefix, 0) == 0; }
}  // namespace

// The first panel created keeps the slot, unlike LevelManager, where the last one takes it.
void LockedLevel::onCreate() { Instance.claimFirst(this); }

void LockedLevel::onDestroy() { Instance.release(this); }

void LockedLevel::onEnable() {
    const std::string story = engine::prefs().getString("StoryName", "");
    if (CoinsText) CoinsText->setText(std::to_string(GetPriceInCoins(story)));
    // Clears a message left from the last time the panel was open.
    if (NotEnoughCoins) NotEnoughCoins->setActive(false);
}

int LockedLevel::GetPriceInCoins(const std::string& storyKey) {
    for (const StoryPrice& s : kStories)
        if (s.key == storyKey) return s.price;
    return 0;
}

// The inverse of StoryKeyAt for the stories in the table: "Gravity" gives 1, and 1 gives "Gravity"
// back.
int LockedLevel::GetIndexOfButton(const std::string& storyKey) {
    for (std::size_t i = 0; i < kStories.size(); ++i)
        if (kStories[i].key == storyKey) return static_cast<int>(i);
    return 0;
}

std::string LockedLevel::StoryKeyAt(int index) {
    // The sign is tested first, since a negative index cast to an unsigned type would become a
    // huge number. With 12 stories, 11 is the last valid index.
    if (index < 0 || static_cast<std::size_t>(index) >= kStories.size()) return "";
    return std::string(kStories[static_cast<std::size_t>(index)].key);
}

void LockedLevel::OnButtons(const std::string& name) {
    // Only the beginning of the name counts, so buttons may carry different endings; a name with
    // neither prefix does nothing.
    if (startsWith(name, "BtnCoins")) {
        TapSound::play();
        const std::string story = engine::prefs().getString("StoryName", "");
        const int price = GetPriceInCoins(story);
        // The check comes before anything changes, so a refusal leaves coins and unlocks as they
        // were and the panel open. With 3000 coins "Gravity" at 2500 goes through and leaves 500;
        // "Cowboy" at 3500 does not.
        if (CoinManager::coin < price) {
            engine::log::info("Khong du tien unlock mode");
            if (NotEnoughCoins) NotEnoughCoins->setActive(true);
            return;
        }
        CoinManager::coin -= price;
        CoinManager::UpCoin();
        if (SelectModeScript::Instance) SelectModeScript::Instance->refresh();
        // The manager works by index, the direct write by key; both refer to the story read above.
        if (SelectModeManager::Instance)
            SelectModeManager::Instance->UnlockSelectedMode(GetIndexOfButton(story));
        else
            SelectModeManager::writeUnlock(story);
        close();
    } else if (startsWith(name, "Back")) {
        progressionlinks::playSound(GameSound::Back);
        close();
    }
}

void LockedLevel::showNotEnoughCoins(const std::string& storyKey) {
    // Must come first, because onEnable() reads the story from this preference to find the price.
    engine::prefs().setString("StoryName", storyKey);
    // Activating an object that is already active does not enable it again, so the price is
    // refreshed by hand.
    if (object().activeSelf()) onEnable();
    object().setActive(true);  // shows the price of that story
    // Must come last: onEnable() hides this message, and would do so again if the panel were
    // activated afterwards.
    if (NotEnoughCoins) NotEnoughCoins->setActive(true);
}

void LockedLevel::close() { object().setActive(false); }
