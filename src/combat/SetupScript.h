#pragma once
// The look and side of a fighter, on its root. Every field is set in the scene.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <string>

class SetupScript : public engine::Component {
public:
    engine::Color colorNormal;    // resting colour of the fighter's sprites
    engine::Color colorHit;       // first colour of the hit flash; tint of the damage overlay
    engine::Color coloHitA;       // second colour of the hit flash
    std::string nameLayer_body;   // side: "Player" or "Enemy"
    float timedelay = 0.1f;       // seconds: length of the hit flash
    std::string fix_nameOfLayer;  // physics layer of every part of this fighter
    bool autoAttack = false;      // the attack parts strike on their own
    float ratioAttack = 100.0f;   // percent: chance that an automatic strike is carried out
};
