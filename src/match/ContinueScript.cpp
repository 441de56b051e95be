/*
 * Shows the saved progress on the menu and resumes it on a click. onStart copies the preferences
 * into the fields and labels, and the click handler and loadLevel then work from those fields, so
 * onStart has to run first. A click that passes its checks starts the fade and the task that fills
 * RAMMode and loads the scene.
 */
#include "match/ContinueScript.h"

#include "core/BadLogic.h"
#include "core/ProgressionPorts.h"
#include "core/RAMMode.h"
#include "core/RealTimeWait.h"
#include "engine/core/Engine.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TypeRegistry.h"
#include "match/FadeScript.h"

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
        .field("fade", &ContinueScript::fade)
        .op("OnClickContinue", &ContinueScript::OnClickContinue);
});
}  // namespace

void ContinueScript::onStart() {
    auto& prefs = engine::prefs();
    modeName = prefs.getString("MODE_CONTINUE", "");
    levelName = prefs.getInt("LEVEL_CONTINUE", 0);
    bestkill = prefs.getInt("BESTKILL", 0);
    // An empty mode name alone marks that there is nothing to continue; the level number plays no
    // part.
    continueLevel = !modeName.empty();
    if (continueLevel) {
        // The title is for display only; the scene name is built from the raw modeName.
        const std::string title = progressionlinks::storyTitle(modeName);
        if (txtInfo) txtInfo->setText("< " + title + " " + std::to_string(levelName) + " >");
        if (ContinueBtn) ContinueBtn->setActive(true);
    } else {
        if (txtInfo) txtInfo->setText("< Unavailable >");
        if (ContinueBtn) ContinueBtn->setActive(false);
    }
    if (txtbestKIll) txtbestKIll->setText("< best kill = " + std::to_string(bestkill) + " >");
}

void ContinueScript::OnClickContinue() {
    // Tested before continueLevel, so a player without lives gets the message even when there is
    // nothing to continue.
    if (progressionlinks::lives() <= 0) {
        if (NoLifeMsg) NoLifeMsg->setActive(true);
        return;
    }
    if (!continueLevel) return;
    // The half second matches the wait in loadLevel, so change both together or the scene may load
    // before the fade has run its time.
    if (fade) fade->loadOut(0.5f);
    startAction(loadLevel());
}

engine::Task ContinueScript::loadLevel() {
    progressionlinks::stopMusic();
    RAMMode::nameMode = modeName;
    RAMMode::nameLevel = std::to_string(levelName);
    RAMMode::replay = false;
    BadLogic::speedVelocity = engine::prefs().getFloat("GAMESPEED", 0.0f);
    co_await WaitForRealSeconds(0.5f);
    // Mode "A" at level 3 loads the scene "A_3".
    engine::scenes().load(modeName + "_" + std::to_string(levelName));
}
