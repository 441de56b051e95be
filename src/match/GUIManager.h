#pragma once
// The match lifecycle of a fight scene: opening, pausing, the time pop-up pause, resuming, win,
// loss, revive, leaving and the control layout. Three scene-editor flags select the scene's kind.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Instance.h"
#include "engine/SceneObject.h"

class GUIManager : public engine::Behaviour {
public:
    static engine::InstanceSlot<GUIManager> Instance;  // first wins, when created
    bool EndlessMode = false;                          // the endless mode (scene editor)
    bool TwoPlayerSolo = false;                        // a two-player match (scene editor)
    bool modeBoxer = false;                            // fighters fight as boxers (scene editor)
    bool endMode = false;                              // the level is the last level of its story

    void onCreate() override;
    void onDestroy() override;

    /// The match is lost: end screen, one life, missions, the loss advert.
    void OnLose();
    /// The match is won: end screen, coins, missions, the win advert.
    void OnCompleted();
    /// Play begins at "GO!": time scale back to normal, BadLogic.pause cleared.
    void offReady();
};
