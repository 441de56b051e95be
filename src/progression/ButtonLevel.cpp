/*
 * Shows a level as locked, open or completed and starts it when tapped. _LoadInfo turns the stored
 * state into stars, blocker and button state. A tap that passes the life check fades the menu out
 * and starts delayLoad, which leaves the story context in RAMMode for the next scene and then
 * loads it.
 */
#include "progression/ButtonLevel.h"

#include "core/BadLogic.h"
#include "core/RAMMode.h"
#include "core/RealTimeWait.h"
#include "core/SharedPreferences.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TypeRegistry.h"
#include "progression/LevelManager.h"
#include "progression/LifeControl.h"
#include "progression/MusicManager.h"
#include "progression/SelectModeManager.h"
#include "progression/StartManager.h"
#include "progression/TapSound.h"

namespace {
const engine::ComponentType<ButtonLevel> registration("ButtonLevel", [](auto& t) {
    t.field("currentLevel", &ButtonLevel::currentLevel)
        .field("key", &ButtonLevel::key)
        .field("sprStar", &ButtonLevel::sprStar)
        .field("panelBlock", &ButtonLevel::panelBlock)
        .field("txtInfo", &ButtonLevel::txtInfo)
        .field("btnLevel", &ButtonLevel::btnLevel)
        .field("NoLifeMsg", &ButtonLevel::NoLifeMsg)
        .field("comingSoon", &ButtonLevel::comingSoon)
        .field("colorStarNormal", &ButtonLevel::colorStarNormal)
        .field("colorStarActive", &ButtonLevel::colorStarActive)
        .op("OnClickButton", &ButtonLevel::OnClickButton);
});
}  // namespace

void ButtonLevel::onCreate() {
    btnLevel = object().getComponent<engine::Button>();
    if (btnLevel) btnLevel->onClick.bindOp(*this, "OnClickButton");
}

// The scene name has an underscore and the preference key has none: story "A", level 3 is scene
// "A_3" but its state is stored under "A3".
std::string ButtonLevel::sceneName() const { return key + "_" + std::to_string(currentLevel); }

void ButtonLevel::_LoadInfo(int level, const std::string& storyKey) {
    currentLevel = level;
    key = storyKey;
    if (txtInfo) txtInfo->setText(std::to_string(level));
    // Cleared first because a button can be filled again for another level, and the locked and
    // open paths below do not set it.
    levelCompleted = false;
    // A level of the list that the build does not hold yet: locked, marked as coming.
    const bool inBuild = engine::scenes().sceneExists(sceneName());
    if (comingSoon) comingSoon->setActive(!inBuild);
    if (!inBuild) {
        State_Stars(false);
        return;
    }
    // The state is 0 for locked, 4 for open but not completed, and otherwise the number of stars
    // earned. A level with no entry reads 0 and is locked.
    const int state = engine::prefs().getInt(key + std::to_string(level), 0);
    if (state == 4) {
        State_Stars(true);
        // State_Stars(true) has just shown every star, so this must follow it to hide them again.
        setColorStars(0);
    } else if (state != 0) {
        levelCompleted = true;
        State_Stars(true);
        setColorStars(state);
    } else {
        State_Stars(false);
    }
}

void ButtonLevel::State_Stars(bool state) {
    for (const auto& star : sprStar)
        if (star) star->setActive(state);
    if (panelBlock) panelBlock->setActive(!state);
    if (btnLevel) btnLevel->interactable = state;
}

void ButtonLevel::setColorStars(int count) {
    // k counts from 0, so star k + 1 needs a count of at least k + 1: a count of 2 shows the first
    // two and hides the third.
    for (std::size_t k = 0; k < sprStar.size(); ++k)
        if (sprStar[k]) sprStar[k]->setActive(count >= static_cast<int>(k) + 1);
}

void ButtonLevel::OnClickButton() {
    TapSound::play();
    auto& prefs = engine::prefs();
    prefs.setString(SharedPreferences::XYZ, "true");  // even when the start is refused below
    prefs.flush();
    // Only checks that a life is left; none is taken here.
    if (LifeControl::GetLife() <= 0) {
        if (NoLifeMsg) NoLifeMsg->setActive(true);
        return;
    }
    if (StartManager::Instance) {
        StartManager::Instance->offAll();
        StartManager::Instance->fade_LoadOut(0.5f);
    }
    startAction(delayLoad());
}

engine::Task ButtonLevel::delayLoad() {
    if (MusicManager::Instance) MusicManager::Instance->stopMusic();
    // RAMMode is filled before the wait and the load, so the values are in place when the level's
    // scene starts.
    RAMMode::nameMode = key;
    RAMMode::nameLevel = std::to_string(currentLevel);
    RAMMode::keyModeNext =
        SelectModeManager::Instance ? SelectModeManager::Instance->GetKeyNextMode(key) : "";
    RAMMode::replay = levelCompleted;
    // The story's size and title too, so its last level counts as the last however it was reached.
    if (LevelManager::Instance && LevelManager::Instance->key == key) {
        // Skipped when the level list belongs to another story, which leaves the size and title in
        // RAMMode as they were.
        RAMMode::maxlevel = LevelManager::Instance->maxLevelCount();
        RAMMode::nameUI = LevelManager::Instance->title();
    }
    BadLogic::speedVelocity = engine::prefs().getFloat("GAMESPEED", 0.0f);
    // As long as the fade started in OnClickButton, so the scene changes when the menu has faded;
    // change the two together.
    co_await WaitForRealSeconds(0.5f);
    engine::scenes().load(sceneName());
}
