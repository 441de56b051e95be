#pragma once
// The two-player match's own pause and end panels: names the winner and charges a life when the
// first player loses or when the players leave a running match from the pause panel.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Instance.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

#include <string>

class GUIManager;

class SoloModeManager : public engine::Behaviour {
public:
    static engine::InstanceSlot<SoloModeManager> Instance;  // first wins, before the first frame
    engine::Handle<GUIManager> guiMan;                      // the scene's conductor
    engine::Handle<engine::SceneObject> SoloModeEndgame;    // the end panel
    engine::Handle<engine::SceneObject> SoloModePauseGame;  // the pause panel
    engine::Handle<engine::SceneObject> CanvasPlayer2;      // the second player's controls
    engine::Handle<engine::Text> txtTitle;                  // the end panel's title
    engine::Handle<engine::SceneObject> NoLifePopup;        // no lives are left
    engine::Handle<engine::SceneObject> LooseLifePopup;     // leaving costs a life

    void onStart() override;
    void onDestroy() override;

    void clickPause();
    /// Whether the pause panel is up with nothing over it (Escape may close it then).
    bool pausePanelOnTop() const;
    void click_Resume();
    void click_Reset();
    void click_PMenu();
    void OKBtnOfLooseLife();
    void CloseLooseLifePopup();
    void _OnEndGame(const std::string& numberPlayer);
    void click_Retry();
    void click_Menu();
};
