/*
 * Joins the story buttons, the story records and the stored unlocks. On start each button is set
 * up from the record at its index, the stars the buttons report are summed into CoinManager, and
 * the records, chained by keyNext, go to RAMMode. Unlocking has two halves: showUnlocked changes
 * the button in this scene, and writeUnlock changes the stored keys. The second needs no instance,
 * which lets Unlock2Modes run without a story selection.
 */
#include "progression/SelectModeManager.h"

#include "core/CoinManager.h"
#include "core/CoreState.h"
#include "core/ProgressionPorts.h"
#include "core/RAMMode.h"
#include "core/StoryBook.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/TypeRegistry.h"
#include "progression/ButtonMode.h"
#include "progression/LockedLevel.h"
#include "progression/RatePopup.h"

engine::InstanceSlot<SelectModeManager> SelectModeManager::Instance;

namespace {
// Its row in the table of process-wide state (core/CoreState.h).
CoreState::StartValue resetInstance{"SelectModeManager::Instance", SelectModeManager::Instance};

const engine::ComponentType<SelectModeManager> registration("SelectModeManager", [](auto& t) {
    t.field("colors", &SelectModeManager::colors)
        .field("bttnMode", &SelectModeManager::bttnMode)
        .field("modeINFO", &SelectModeManager::modeINFO)
        .field("LockedLevelPopup", &SelectModeManager::LockedLevelPopup)
        .op("UnlockSelectedMode", &SelectModeManager::UnlockSelectedMode);
});
}  // namespace

void SelectModeManager::onCreate() {
    Instance.claimFirst(this);
    // The records are the story tables' (assets/stories/), unless the scene gives its own.
    if (modeINFO.empty()) modeINFO = StoryBook::shared().records();
}

void SelectModeManager::onDestroy() { Instance.release(this); }

void SelectModeManager::onStart() {
    RAMMode::CreateClould(modeINFO);
    // A mismatch is logged and the work goes on over the shorter length. With 4 buttons and 5
    // records, record 3 still gets the key of record 4, but GetInfoMode does not find record 4.
    if (bttnMode.size() != modeINFO.size())
        engine::log::error("SelectModeManager: {} story buttons but {} story records", bttnMode.size(),
                           modeINFO.size());
    int stars = 0;
    for (std::size_t i = 0; i < bttnMode.size() && i < modeINFO.size(); ++i) {
        if (ButtonMode* button = bttnMode[i].get()) {
            button->_SETUP(modeINFO[i]);
            stars += button->numStarActive;
        }
        // The last record has no follower and keeps the keyNext it came with.
        if (i + 1 < modeINFO.size()) modeINFO[i].keyNext = modeINFO[i + 1].keyMode;
    }
    RAMMode::CreateClould(modeINFO);  // with the keys of the next stories
    CoinManager::totalStar = stars;
    CoinManager::UpTotalStar();
}

MODEINFO SelectModeManager::GetInfoMode(const std::string& key) const {
    for (std::size_t i = 0; i < bttnMode.size() && i < modeINFO.size(); ++i)
        if (modeINFO[i].keyMode == key) return modeINFO[i];
    return MODEINFO{};
}

std::string SelectModeManager::GetKeyNextMode(const std::string& key) const {
    return GetInfoMode(key).keyNext;
}

void SelectModeManager::writeUnlock(const std::string& key) {
    auto& prefs = engine::prefs();
    // The flag is read before it is written below, so a story that is already unlocked stays
    // silent.
    if (prefs.getInt(key + "unlocked", 0) != 1) progressionlinks::playSound(GameSound::Unlock);
    prefs.setInt(key + "unlocked", 1);
    // For the key "Cowboy" this is "Cowboy1": 0 becomes 4, and any other value stays.
    if (prefs.getInt(key + "1", 0) == 0) prefs.setInt(key + "1", 4);  // never lowers an open or won level
    prefs.flush();
}

void SelectModeManager::unlockAt(int index, const std::string& key) {
    // An index without a button skips only the display; the stored unlock below is still written.
    if (index >= 0 && static_cast<std::size_t>(index) < bttnMode.size())
        if (ButtonMode* button = bttnMode[static_cast<std::size_t>(index)].get())
            button->showUnlocked(colors.empty() ? engine::Color{1, 1, 1, 1} : colors[0]);
    writeUnlock(key);
}

void SelectModeManager::UnlockSelectedMode(int index) {
    // The story comes from the store and not from the index, so the caller must pass the button
    // index of that same story.
    unlockAt(index, engine::prefs().getString("StoryName", ""));
    if (LockedLevelPopup) LockedLevelPopup->setActive(false);
}

void SelectModeManager::UnlockThisMode(int index, const std::string& key) {
    unlockAt(index, key);
    if (LockedLevelPopup && LockedLevelPopup->activeInHierarchy()) LockedLevelPopup->setActive(false);
}

void SelectModeManager::Unlock2Modes() {
    for (int index : {1, 2}) {
        const std::string key = LockedLevel::StoryKeyAt(index);
        if (SelectModeManager* manager = Instance.get())
            manager->unlockAt(index, key);
        else
            writeUnlock(key);
    }
    engine::prefs().flush();
    // The reward can be given in a scene that has no rating pop-up, hence the check.
    if (RatePopup::Instance) RatePopup::Instance->CloseRatePopup();
}
