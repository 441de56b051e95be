#pragma once
// The end screen shared by won, lost and endless matches.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

class EndGameScript : public engine::Behaviour {
public:
    engine::Handle<engine::SceneObject> titleLose, titleWin;  // title objects
    engine::Handle<engine::SceneObject> btnNextLevel;
    engine::Handle<engine::SceneObject> LifeDecreasesImg;  // notice that a life was lost
    engine::Handle<engine::SceneObject> RateBtn;
    engine::Handle<engine::SceneObject> endgameNormal;  // the group used after story levels
    engine::Handle<engine::SceneObject> endLessModeGo;  // the group used after the endless mode
    engine::Handle<engine::Text> txtBestkill, txtCurrentkill;

    void onStart() override;

    /// Fills the screen for a win and pays the 10 coins of a won level.
    void onWin();
    /// Spends a life and fills the screen for a loss (the endless group when `endless`).
    void _onLose(bool endless);
    /// Shows the run's kills and the best, storing a new best in "BESTKILL".
    void getBestKill();
};
