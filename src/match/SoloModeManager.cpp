/*
 * Switches the panels of a two-player match and passes restart and exit requests on to the
 * GUIManager. Leaving from the pause panel takes two steps: a button records the wanted action
 * under the "BtnName" preference and opens a confirmation popup, whose OK button spends a life and
 * carries the action out. The end panel's buttons act at once, because a lost match has already
 * been charged when that panel opens.
 */
#include "match/SoloModeManager.h"

#include "core/CoreState.h"
#include "core/ProgressionPorts.h"
#include "engine/core/Engine.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/TypeRegistry.h"
#include "match/GUIManager.h"
#include "match/GUIScreenSpace.h"

engine::InstanceSlot<SoloModeManager> SoloModeManager::Instance;

namespace {
// Its row in the table of process-wide state (core/CoreState.h).
CoreState::StartValue resetInstance{"SoloModeManager::Instance", SoloModeManager::Instance};

const engine::ComponentType<SoloModeManager> registration("SoloModeManager", [](auto& t) {
    t.field("guiMan", &SoloModeManager::guiMan)
        .field("SoloModeEndgame", &SoloModeManager::SoloModeEndgame)
        .field("SoloModePauseGame", &SoloModeManager::SoloModePauseGame)
        .field("CanvasPlayer2", &SoloModeManager::CanvasPlayer2)
        .field("txtTitle", &SoloModeManager::txtTitle)
        .field("NoLifePopup", &SoloModeManager::NoLifePopup)
        .field("LooseLifePopup", &SoloModeManager::LooseLifePopup)
        .op("click_Resume", &SoloModeManager::click_Resume)
        .op("click_Reset", &SoloModeManager::click_Reset)
        .op("click_PMenu", &SoloModeManager::click_PMenu)
        .op("OKBtnOfLooseLife", &SoloModeManager::OKBtnOfLooseLife)
        .op("CloseLooseLifePopup", &SoloModeManager::CloseLooseLifePopup)
        .op("click_Retry", &SoloModeManager::click_Retry)
        .op("click_Menu", &SoloModeManager::click_Menu);
});

// Unset handles are skipped, so a scene may leave out panels it does not use.
void show(const engine::Handle<engine::SceneObject>& o, bool shown) {
    if (o) o->setActive(shown);
}
}  // namespace

void SoloModeManager::onStart() {
    Instance.claimFirst(this);
    // A conductor assigned in the scene takes precedence; the shared instance is a fallback.
    if (!guiMan) guiMan = GUIManager::Instance.get();
    show(SoloModeEndgame, false);
    show(SoloModePauseGame, false);
}

void SoloModeManager::onDestroy() { Instance.release(this); }

void SoloModeManager::clickPause() {
    show(SoloModePauseGame, true);
    show(SoloModeEndgame, false);
    show(CanvasPlayer2, false);
}

// The popup opens over the pause panel without hiding it, so the panel being active is not enough:
// the popup must also be absent or inactive.
bool SoloModeManager::pausePanelOnTop() const {
    const engine::SceneObject* panel = SoloModePauseGame.get();
    const engine::SceneObject* popup = LooseLifePopup.get();
    return panel && panel->activeInHierarchy() && !(popup && popup->activeInHierarchy());
}

void SoloModeManager::click_Resume() {
    show(SoloModePauseGame, false);
    if (guiMan) guiMan->click_UnPause();
    show(CanvasPlayer2, true);
}

void SoloModeManager::click_Reset() {
    progressionlinks::tap();
    // Remembers which button opened the popup, since both share one OK button. Cancelling leaves
    // the value in place, and the next press of either button overwrites it.
    engine::prefs().setString("BtnName", "restart");
    show(LooseLifePopup, true);
}

void SoloModeManager::click_PMenu() {
    progressionlinks::tap();
    engine::prefs().setString("BtnName", "toLevels");
    show(LooseLifePopup, true);
}

void SoloModeManager::OKBtnOfLooseLife() {
    progressionlinks::tap();
    progressionlinks::spendLife(1);
    show(LooseLifePopup, false);
    // The strings must match those written by click_Reset and click_PMenu exactly; anything else
    // falls through and neither restarts nor leaves.
    const std::string action = engine::prefs().getString("BtnName", "");
    if (action == "restart") {
        show(SoloModeEndgame, false);
        if (guiMan) guiMan->click_Restart();
    } else if (action == "toLevels") {
        show(SoloModeEndgame, false);
        if (guiMan) guiMan->ToMainMenu();
    }
}

void SoloModeManager::CloseLooseLifePopup() {
    progressionlinks::tap();
    show(LooseLifePopup, false);
}

// `numberPlayer` is the winner, so "2" means the first player lost and pays a life, while a win by
// "1" costs nothing.
void SoloModeManager::_OnEndGame(const std::string& numberPlayer) {
    if (txtTitle) txtTitle->setText("player " + numberPlayer + " win !");
    show(SoloModeEndgame, true);
    show(SoloModePauseGame, false);
    show(CanvasPlayer2, false);
    if (GUIScreenSpace::Instance) show(GUIScreenSpace::Instance->GUIPlay, false);
    if (numberPlayer == "2") progressionlinks::spendLife(1);
}

void SoloModeManager::click_Retry() {
    progressionlinks::tap();
    // Retrying spends nothing itself but needs a life in hand. If the loss just took the last one,
    // the popup appears and the end panel stays open behind it.
    if (progressionlinks::lives() <= 0) {
        show(NoLifePopup, true);
        return;
    }
    show(SoloModeEndgame, false);
    if (guiMan) guiMan->click_Restart();
}

void SoloModeManager::click_Menu() {
    progressionlinks::tap();
    show(SoloModeEndgame, false);
    if (guiMan) guiMan->ToMainMenu();
}
