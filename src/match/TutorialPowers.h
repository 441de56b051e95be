#pragma once
// The three one-time booster tutorials of a fight scene (health, strength, kill). The player's
// health bar asks for them; the booster tutorial work belongs to the tutorials issue, which
// completes this class: until then ShowTutorial only records the request in the log.

#include "engine/core/Component.h"
#include "engine/core/Instance.h"

class TutorialPowers : public engine::Behaviour {
public:
    static engine::InstanceSlot<TutorialPowers> Instance;  // last wins, when created
    int TutorialID = 0;                                    // 1 health, 2 strength, 3 kill
    static bool isTutorialActive;                          // the pop-up is open

    void onCreate() override;
    void onDestroy() override;

    void ShowTutorial(int id);
};
