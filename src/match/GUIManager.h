#pragma once
// The conductor of a fight scene: freezes it when it opens, starts the match (after the mission
// panel, the first-run tutorial or straight away), and owns every transition after that: pause and
// resume, the time pop-up pause, the end of a won or lost match, the revive, and the ways out of
// the match (restart, next level, level list, main menu) with the control layout switch. Three
// scene-editor flags select the scene's kind: EndlessMode, TwoPlayerSolo and modeBoxer.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Instance.h"
#include "engine/core/SceneObject.h"

class EndGameScript;
class FadeScript;
class PauseGameScript;

class GUIManager : public engine::Behaviour {
public:
    static engine::InstanceSlot<GUIManager> Instance;             // first wins, when created
    engine::Handle<EndGameScript> endGameScript;                  // the end screen
    engine::Handle<PauseGameScript> pauseGameScript;              // the pause screen
    engine::Handle<engine::SceneObject> MissionPanel;             // shown before a story level
    engine::Handle<engine::SceneObject> ratePopup;                // the rating prompt
    engine::Handle<FadeScript> fadeScript;                        // the screen fade
    bool modeBoxer = false;                                       // a boxer scene (scene editor)
    bool EndlessMode = false;                                     // the endless scene (scene editor)
    engine::Handle<engine::SceneObject> cam;                      // the main camera
    bool endMode = false;                                         // the level is the last of its story
    bool TwoPlayerSolo = false;                                   // a two-player scene (scene editor)
    bool joystickIsLeft = false;                                  // stored "JOY_LEFT" is not 0
    engine::Handle<engine::SceneObject> btnJoyLeft, btnJoyRight;  // the layout-switch buttons
    int gameOverCounter = 1;                                      // stored "gameOverCounter" at the opening
    int comparableCount = 2;                                      // the rating prompt interval
    engine::Handle<engine::SceneObject> LooseLifePopup;           // the life-loss confirmation
    engine::Handle<engine::SceneObject> noLinkNotice;             // the store page cannot be opened

    void onCreate() override;
    void onEnable() override;
    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;

    // ---- Opening and play ----
    /// Opening zoom and countdown, then the countdown sound.
    void SkipMission();
    /// At "GO!": the normal time scale, BadLogic.pause cleared.
    void offReady();
    void xD();
    /// The first-run controls tutorial from the resource "canvasTutorial".
    void createTutorial();

    // ---- Pausing ----
    void click_Pause();
    void click_Pause2();
    void PauseOnTimerPopup();
    void click_UnPause();

    // ---- The end ----
    void OnCompleted();
    void OnLose();
    void revivePlayer();
    /// The rhythm check of the rating prompt, first thing of every won match.
    void ratingThing();
    void OnRateusBtn();

    // ---- Leaving ----
    void click_Restart();
    void click_RestartOfPause();
    void click_ToLevels();
    void click_ToLevelsOfPause();
    void ClickOKBtnOfLooseLifePopup();
    void hideLooseLifePopup();
    void DecreaseLifeOnPause();
    void click_NextLevel();
    void ToMainMenu();

    // ---- Control layout ----
    void changeJoyToLeft();
    void changeJoyToRight();
    void setInfoJoy();

    engine::Task delayFix();
    engine::Task delay_ReplayLevel();
    engine::Task delayLoad_ToLevel();
    engine::Task delayLoadNext();
    engine::Task delay_loadTomenu();

private:
    void pauseCommon();
    void moveScreensToCamera();
    void reloadScene();
};
