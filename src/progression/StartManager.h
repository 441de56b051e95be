#pragma once
// The main menu at build index 0. It owns the menu's screens (panels of the one scene, shown and
// hidden; nothing is made at run time) and every move between them with its fade, camera
// position and real-time waits; it performs the first-run set-up of a new installation and starts
// the endless mode and the two-player mode. Time runs (time scale 1) from the moment the menu is
// created, so the lives timer ticks again after a match, which leaves the game frozen.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Instance.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

#include <string>

class FadeScript;

class StartManager : public engine::Behaviour {
public:
    static engine::InstanceSlot<StartManager> Instance;  // last wins, when created
    engine::Handle<engine::SceneObject> GUIStart;        // the first screen
    engine::Handle<engine::SceneObject> GUISelectMode;   // story selection
    engine::Handle<engine::SceneObject> GUISelect;       // level list of one story
    engine::Handle<engine::SceneObject> GUIContinue;     // continue screen
    engine::Handle<engine::SceneObject> GUIComingSoon;   // a coming-soon notice
    engine::Handle<engine::SceneObject> GUIExit;         // exit confirmation
    engine::Handle<engine::SceneObject> GUIOptions;      // options
    engine::Handle<engine::SceneObject> GUIBoosters;     // booster store page
    engine::Handle<FadeScript> fade;                     // full-screen fade with click blocker
    bool firstTimePlayGame = false;                      // this run performed the first-run set-up
    engine::Handle<engine::SceneObject> UICoinsStore;    // coin store
    engine::Handle<engine::SceneObject> ChooseStore;     // store chooser
    engine::Handle<engine::SceneObject> Store;           // store root, shown with the chooser
    engine::Handle<engine::SceneObject> NoLifeMsg;       // kept for the menu; no behaviour here
    engine::Handle<engine::SceneObject> lifesImage;      // kept for the menu; no behaviour here
    engine::Handle<engine::Image> iconS;                 // kept for the menu; no behaviour here

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

    // ---- Buttons (each plays the tap sound first) ----
    void one_player();
    void activeSelectMode();
    void levelMan_clickBack();
    void modeMan_back();
    void click_Back_Continue();
    void click_Back_ComingSoon();
    /// Shows the coming-soon notice (a button for a part of the game still to come).
    void click_ComingSoon();
    void click_EndlessMode();
    void click_2Player();
    void click_Exit();
    void click_Yes_Exit();
    void click_No_Exit();
    void click_Options();
    void click_Back_Options();
    void click_Boosters();
    void clik_Back_Boosters();
    void OpenCoinStore();
    void PlayTakkSound();

    // ---- Called by the stories, levels and the continue screen (no tap sound) ----
    /// Shows the level list (GUISelect), camera at index 1.
    void activeLevelManager();
    /// Hides the start screen (a level start).
    void offAll();
    /// Fades to opaque over `duration` seconds (a level start: 0.5).
    void fade_LoadOut(float duration);

    /// The first-run values of a new installation, in their fixed order, then a flush.
    static void writeFirstRunValues();
    /// True when the menu was created with "ToLevel" = 1 (it opens on the level list).
    bool opensOnLevelList() const { return loadLevel; }

    engine::Task delayLoad(std::string scene);

private:
    void playMode(bool withTap);
    void selectMode();
    void backToStart();
    void startScene(const char* scene);
    void fadeIn(float seconds);
    static void camera(int index);

    bool loadLevel = false;  // set at creation: "ToLevel" was 1
};
