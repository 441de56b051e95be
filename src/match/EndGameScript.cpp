/*
 * Fills the shared end screen by switching scene objects on and off, and books the result: coins
 * for a win, a life for a loss, a new best for an endless run. GUIManager first activates the
 * object and then calls onWin or _onLose; an endless loss also goes through getBestKill. Both
 * titles and both groups are set on each path, so nothing of them remains from an earlier result.
 */
#include "match/EndGameScript.h"

#include "core/CoinManager.h"
#include "core/ProgressionPorts.h"
#include "engine/core/Engine.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/TypeRegistry.h"
#include "match/EndlessModeManager.h"
#include "match/GUIScreenSpace.h"

#include <string>

namespace {
const engine::ComponentType<EndGameScript> registration("EndGameScript", [](auto& t) {
    t.field("titleLose", &EndGameScript::titleLose)
        .field("titleWin", &EndGameScript::titleWin)
        .field("btnNextLevel", &EndGameScript::btnNextLevel)
        .field("LifeDecreasesImg", &EndGameScript::LifeDecreasesImg)
        .field("RateBtn", &EndGameScript::RateBtn)
        .field("endgameNormal", &EndGameScript::endgameNormal)
        .field("endLessModeGo", &EndGameScript::endLessModeGo)
        .field("txtBestkill", &EndGameScript::txtBestkill)
        .field("txtCurrentkill", &EndGameScript::txtCurrentkill)
        .op("getBestKill", &EndGameScript::getBestKill);
});

void show(const engine::Handle<engine::SceneObject>& o, bool shown) {
    if (o) o->setActive(shown);
}

void hidePlayControls() {
    if (GUIScreenSpace* gui = GUIScreenSpace::Instance.get()) {
        show(gui->GUIPlay, false);
        show(gui->btnPause, false);
    }
}
}  // namespace

// GUIManager::onEnable switches the object on; this switches it off again until a match ends.
void EndGameScript::onStart() { object().setActive(false); }

void EndGameScript::onWin() {
    hidePlayControls();
    show(titleWin, true);
    show(titleLose, false);
    show(btnNextLevel, true);
    show(LifeDecreasesImg, false);
    show(endgameNormal, true);
    show(endLessModeGo, false);
    CoinManager::addCoins(10);
    CoinManager::UpCoin();
}

void EndGameScript::_onLose(bool endless) {
    // Spent before the branch, so an endless run costs a life as well.
    progressionlinks::spendLife(1);
    hidePlayControls();
    if (endless) {
        // The endless group carries its own title: neither story title is shown over it.
        show(titleWin, false);
        show(titleLose, false);
        show(endgameNormal, false);
        show(endLessModeGo, true);
        getBestKill();
        return;
    }
    show(RateBtn, false);
    show(endgameNormal, true);
    show(endLessModeGo, false);
    show(titleLose, true);
    show(titleWin, false);
    show(btnNextLevel, false);
    show(LifeDecreasesImg, true);
}

void EndGameScript::getBestKill() {
    // Without a manager the run counts as 0 kills.
    const int count = EndlessModeManager::Instance_ ? EndlessModeManager::Instance_->count : 0;
    auto& prefs = engine::prefs();
    int best = prefs.getInt("BESTKILL", 0);
    // With 12 stored, a run of 15 stores 15 and shows 15 twice; a run of 9 writes nothing and
    // shows 12 and 9.
    if (best < count) {
        prefs.setInt("BESTKILL", count);
        prefs.flush();
        best = count;
    }
    if (txtBestkill) txtBestkill->setText(std::to_string(best));
    if (txtCurrentkill) txtCurrentkill->setText(std::to_string(count));
}
