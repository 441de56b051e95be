/*
 * Turns one story's description into a filled level list. _setInfo copies the story's key, level
 * count and name, then loads and shows or hides the buttons, so calling it again for another story
 * replaces the whole list.
 */
#include "progression/LevelManager.h"

#include "core/CoreState.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "progression/ButtonLevel.h"

engine::InstanceSlot<LevelManager> LevelManager::Instance;

namespace {
// Its row in the table of process-wide state (core/CoreState.h).
CoreState::StartValue resetInstance{"LevelManager::Instance", LevelManager::Instance};

const engine::ComponentType<LevelManager> registration("LevelManager", [](auto& t) {
    t.field("key", &LevelManager::key)
        .field("btnLevels", &LevelManager::btnLevels)
        .field("Title", &LevelManager::Title);
});
}  // namespace

void LevelManager::onCreate() { Instance.claimLast(this); }

void LevelManager::onDestroy() { Instance.release(this); }

void LevelManager::_setInfo(const MODEINFO& info) {
    key = info.keyMode;
    maxLevel = info.maxLevel;
    nameUI = info.nameUI;
    for (std::size_t i = 0; i < btnLevels.size(); ++i) {
        ButtonLevel* button = btnLevels[i].get();
        if (!button) continue;
        // Indexes start at 0 and levels at 1. Hidden buttons are loaded too; with 12 levels,
        // indexes 0 to 11 are shown.
        button->_LoadInfo(static_cast<int>(i) + 1, key);
        button->object().setActive(static_cast<int>(i) < maxLevel);
    }
    if (Title) Title->setText(nameUI);
}
