/*
 * Fills process-wide game values from the preference store. One entry point reads the settings and
 * counters that hold for any scene; the other takes a story position out of a scene name, then
 * completes it from the story tables and the stored result of that level.
 */
#include "app/StoredState.h"

#include "core/BadLogic.h"
#include "core/CoinManager.h"
#include "core/RAMMode.h"
#include "core/StoryBook.h"
#include "engine/core/Engine.h"
#include "engine/core/PreferenceStore.h"
#include "progression/LifeControl.h"

void StoredState::load() {
    CoinManager::GetCoin();
    CoinManager::GetToltalStar();
    LifeControl::loadFromStore();
    // The menus copy these again before every level; a run without them starts with the stored ones.
    BadLogic::speedVelocity = engine::prefs().getFloat("GAMESPEED", 0.0f);
    BadLogic::isVibration = engine::prefs().getInt("VIBRATION", 0) == 1;
}

// Splits at the last underscore, so "A_B_12" gives mode "A_B" and level "12". Names with an empty
// side, a leading zero or a non-digit in the level return before anything is written.
void StoredState::loadStoryPosition(const std::string& scene) {
    const auto cut = scene.rfind('_');
    if (cut == std::string::npos || cut == 0 || cut + 1 >= scene.size()) return;
    const std::string level = scene.substr(cut + 1);
    if (level[0] == '0' || level.find_first_not_of("0123456789") != std::string::npos) return;
    RAMMode::nameMode = scene.substr(0, cut);
    RAMMode::nameLevel = level;
    RAMMode::nameUI = RAMMode::nameMode;
    // What the menu would have filled in, from the story tables.
    const StoryBook& book = StoryBook::shared();
    RAMMode::CreateClould(book.records());
    for (const MODEINFO& info : RAMMode::MODEINFOS)
        if (info.keyMode == RAMMode::nameMode) {
            RAMMode::nameUI = info.nameUI;
            RAMMode::maxlevel = info.maxLevel;
            RAMMode::keyModeNext = info.keyNext;
        }
    // The key is mode and level without the underscore, as in "PathOfNinja3"; a level with no
    // entry reads 0 and is no replay.
    const int state = engine::prefs().getInt(RAMMode::nameMode + level, 0);
    RAMMode::replay = state >= 1 && state <= 3;
    RAMMode::replayLevel = false;
}
