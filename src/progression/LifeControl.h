#pragma once
// The lives keeper: lives from 0 to the cap, spent on lost or abandoned matches and refilled with
// time (LIFESAddCounter), coins or a video. The state is static, so the operations serve every
// scene, with the cap and period of the last keeper created; a keeper loads the state from the
// store when created and saves it when the application is paused and when the keeper goes away.

#include "engine/ui/Button.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Instance.h"
#include "engine/core/SceneObject.h"

#include <string>

class LifeControl : public engine::Behaviour {
public:
    static engine::InstanceSlot<LifeControl> Instance;  // last wins: the last keeper created
    static float RestLifeTimer;                         // seconds left until the next life
    static std::string DateOfExit;                      // local date and time of the last leaving
    static std::string timeForReps;                     // last text shown by the timer label

    int CapOfLife = 5;                                 // maximum lives
    float TotalTimeForRestLifeHours = 0.0f;            // hours part of the regeneration period
    float TotalTimeForRestLifeMin = 15.0f;             // minutes part
    float TotalTimeForRestLifeSec = 60.0f;             // seconds part
    engine::Handle<engine::SceneObject> BuyLifePopup;  // the buy-lives pop-up
    engine::Handle<engine::Button> AddLifeBtn;         // the add-lives button by the lives label

    void onCreate() override;
    void onUpdate() override;
    void onAppPause(bool paused) override;
    void onDisable() override;
    void onDestroy() override;

    /// Lives, timer and date of leaving from the store (a keeper's creation, and the game's start, so
    /// a first scene without a keeper counts from the player's lives too).
    static void loadFromStore();
    /// Lives owned (the property `lifes`), without clamping.
    static int lifes();
    /// Clamps the lives to the cap (storing a clamp) and returns them.
    static int GetLife();
    /// Lives −= count when lives > 0; stored.
    static void SpendLife(int count);
    /// Lives += count up to the cap; stored; at the cap the timer is set to 600.
    static void AddLife(int count);
    /// Lives = cap; stored.
    static void RestoreLifes();
    /// The cap of the last keeper created (5 before any).
    static int cap();
    /// The regeneration period of the last keeper created, in seconds (960 before any).
    static float period();
    /// "Now" in the device's date-and-time text form.
    static std::string nowText();

    /// Shows the buy-lives pop-up when lives <= 4.
    void OpenBuyLifePopup();

    /// Puts the static state back to its start values (tests).
    static void resetStatics();

    struct StateRows;  // its rows in the table of process-wide state (core/CoreState.h)

private:
    static void store(bool timerAlways);
    static int lifes_;
    static int cap_;
    static float period_;
};
