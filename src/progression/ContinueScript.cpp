/*
 * Reads the continue point and best kill count from the preferences once at start, shows them, and
 * on a click resumes that level. The click passes a life check, starts the fade and hands over to
 * a coroutine, which fills the RAMMode fields before it loads the scene.
 */
#include "progression/ContinueScript.h"

#include "core/BadLogic.h"
#include "core/RAMMode.h"
#include "core/RealTimeWait.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TypeRegistry.h"
#include "progression/LifeControl.h"
#include "progression/MusicManager.h"
#include "progression/SelectModeManager.h"
#include "progression/StartManager.h"

namespace {
const engine::ComponentType<ContinueScript> registration("ContinueScript", [](auto& t) {
    t.field("txtInfo", &ContinueScript::txtInfo)
        .field("txtbestKIll", &ContinueScript::txtbestKIll)
        .field("modeName", &ContinueScript::modeName)
        .field("levelName", &ContinueScript::levelName)
        .field("bestkill", &ContinueScript::bestkill)
        .field("continueLevel", &ContinueScript::continueLevel)
        .field("ContinueBtn", &ContinueScript::ContinueBtn)
        .field("NoLifeMsg", &ContinueScript::NoLifeMsg)
        .op("OnClickContinue", &ContinueScript::OnClickContinue);
});
}  // namespace

void ContinueScript::onStart() {
    auto& prefs = engine::prefs();
    modeName = prefs.getString("MODE_CONTINUE", "");
    levelName = prefs.getInt("LEVEL_CONTINUE", 0);
    bestkill = prefs.getInt("BESTKILL", 0);
    // An empty story key means that no continue point is stored; the level number is not consulted
    // for this.
    continueLevel = !modeName.empty();
    // A continue point whose level is not in the build (any more) cannot be resumed.
    if (continueLevel && !engine::scenes().sceneExists(sceneName())) {
        engine::log::warning("ContinueScript: the level \"{}\" is not in the build", sceneName());
        continueLevel = false;
    }
    if (continueLevel) {
        std::string title =
            SelectModeManager::Instance ? SelectModeManager::Instance->GetInfoMode(modeName).nameUI : "";
        // With no manager or no title the raw story key is shown, so the line is never left
        // without a name.
        if (title.empty()) title = modeName;
        if (txtInfo) txtInfo->setText("< " + title + " " + std::to_string(levelName) + " >");
        if (ContinueBtn) ContinueBtn->setActive(true);
    } else {
        if (txtInfo) txtInfo->setText("< Unavailable >");
        if (ContinueBtn) ContinueBtn->setActive(false);
    }
    if (txtbestKIll) txtbestKIll->setText("< best kill = " + std::to_string(bestkill) + " >");
}

void ContinueScript::OnClickContinue() {
    // Lives are tested first, so a player without any sees the message whether or not there is a
    // level to resume.
    if (LifeControl::GetLife() <= 0) {
        if (NoLifeMsg) NoLifeMsg->setActive(true);
        return;
    }
    if (!continueLevel) return;
    if (StartManager::Instance) {
        StartManager::Instance->offAll();
        StartManager::Instance->fade_LoadOut(0.5f);
    }
    startAction(loadLevel());
}

engine::Task ContinueScript::loadLevel() {
    if (MusicManager::Instance) MusicManager::Instance->stopMusic();
    RAMMode::nameMode = modeName;
    // The level travels as text here, while the scene name joins the same two values: key "abc"
    // and level 3 load "abc_3".
    RAMMode::nameLevel = std::to_string(levelName);
    RAMMode::replay = false;
    // The story's size, title and successor too, so that its last level counts as the last and
    // opens the next story however the level was reached.
    if (SelectModeManager::Instance) {
        const MODEINFO info = SelectModeManager::Instance->GetInfoMode(modeName);
        // An empty key in the record is taken as no such story, and its values are then not
        // copied.
        if (!info.keyMode.empty()) {
            RAMMode::maxlevel = info.maxLevel;
            RAMMode::nameUI = info.nameUI;
            RAMMode::keyModeNext = info.keyNext;
        }
    }
    BadLogic::speedVelocity = engine::prefs().getFloat("GAMESPEED", 0.0f);
    // The same half second that was passed to the fade, so the scene changes when the fade's time
    // is up. The wait is the real-time kind.
    co_await WaitForRealSeconds(0.5f);
    engine::scenes().load(sceneName());
}
