#pragma once
// The screen-space layer of a fight scene: the 3-2-1-"GO!" countdown that releases the frozen
// scene, the 80-second match timer and its time pop-up, the coin total, the win/lose and
// two-player banners, and the in-play controls and health bars it shows and hides.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Instance.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

#include <string>

class CountdownReadyEffect;

class GUIScreenSpace : public engine::Behaviour {
public:
    bool twoPlayer = false;                                  // CanvasPlayerSecond is assigned
    static engine::InstanceSlot<GUIScreenSpace> Instance;    // first wins, when created
    engine::Handle<engine::Text> txtTime;                    // the timer; the kill count in the endless mode
    engine::Handle<engine::Text> txtCoin;                    // the coin total
    float timer = 80.0f;                                     // seconds left in the match
    float timePlayed = 0.0f;                                 // seconds the timer has run
    engine::Handle<CountdownReadyEffect> countdownready;     // the countdown text
    engine::Handle<CountdownReadyEffect> panelWin_Lose;      // the win/lose banner
    engine::Handle<engine::SceneObject> GUIPlay;             // the in-play controls
    engine::Handle<engine::SceneObject> btnPause;            // the pause button
    engine::Handle<engine::SceneObject> btnBoosters;         // the boosters button
    engine::Handle<engine::SceneObject> CanvasPlayerSecond;  // the second player's controls
    bool endLessMode = false;                                // the timer does not run
    engine::Handle<engine::SceneObject> canvasJoyLeft, canvasJoyRight;  // the two control layouts
    bool Pause = false;                                  // force the time scale to 0 each frame
    engine::Handle<engine::SceneObject> HealthBar;       // the player's bar
    engine::Handle<engine::SceneObject> HealthBarEnemy;  // the enemy's bar
    engine::Handle<engine::SceneObject> ExtraTimePopup;  // "GUI_/ExtraTimePopup"

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;

    /// Shows the countdown and the in-play controls and begins the countdown.
    void startCountReady();
    engine::Task delayCountdown();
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
    /// The pause button: GUIManager.click_Pause(), then the tap sound.
    void clickPause();
    /// The boosters button: the pause screen opens in its booster form.
    void ClickBoosters();
    /// Shows the left layout when `state`, else the right one (scenes without layouts: nothing).
    void changeToLeft(bool state);
    /// True when the match was decided within `seconds` of play, counted as the timer counts (the
    /// time it has run, so bought extra time does not make a slow match look quick).
    bool checkCompleteInSeconds(float seconds) const;
};
