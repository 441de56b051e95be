#pragma once
// The screen-space layer of a fight scene: the 3-2-1-"GO!" countdown that releases the frozen
// scene, the 80-second match timer and its time pop-up, the coin total, the win/lose and
// two-player banners, and the in-play controls and health bars it shows and hides.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Instance.h"
#include "engine/SceneObject.h"

#include <string>

class GUIScreenSpace : public engine::Behaviour {
public:
    bool twoPlayer = false;                                             // CanvasPlayerSecond is assigned
    static engine::InstanceSlot<GUIScreenSpace> Instance;               // first wins, when created
    float timer = 80.0f;                                                // seconds left in the match
    engine::Handle<engine::SceneObject> GUIPlay;                        // the in-play controls
    engine::Handle<engine::SceneObject> btnPause;                       // the pause button
    engine::Handle<engine::SceneObject> btnBoosters;                    // the boosters button
    engine::Handle<engine::SceneObject> CanvasPlayerSecond;             // the second player's controls
    bool endLessMode = false;                                           // the timer does not run
    engine::Handle<engine::SceneObject> canvasJoyLeft, canvasJoyRight;  // the two control layouts
    bool Pause = false;                                  // force the time scale to 0 each frame
    engine::Handle<engine::SceneObject> HealthBar;       // the player's bar
    engine::Handle<engine::SceneObject> HealthBarEnemy;  // the enemy's bar
    engine::Handle<engine::SceneObject> ExtraTimePopup;  // "GUI_/ExtraTimePopup"

    void onCreate() override;
    void onDestroy() override;

    /// Shows the countdown and the in-play controls and begins the countdown.
    void startCountReady();
    void setTextTime(int value);
    void setCoin(int value);
    /// Banner "WIN!".
    void setTextOnWin();
    /// Banner "LOSE!".
    void setTextOnLose();
    /// Banner "Player " + n + " win !".
    void setTextSoloMode(const std::string& n);
    void setTextOnWin_Lose(const std::string& text);
    void setTextOnCompletedMode(const std::string& text);
};
