#pragma once
// On a trigger child of a weapon: makes the weapon lunge at a nearby opponent's trigger area.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <string>

class StickWeaponScript;

class AutoStickAttack : public engine::Component {
public:
    engine::Handle<StickWeaponScript> stick;  // the weapon in the parents, found before the first frame
    std::string tagg;                         // the tag of the areas it lunges at

    void onStart() override;
    void onTriggerBegin(const engine::TriggerContact& trigger) override;
};
