#pragma once
// The kind of an attacking object (attack part, weapon, hazard, bullet); its value name is the last
// word of the hit text ("HEAD KICK").

#include "core/GameSound.h"
#include "engine/core/Component.h"

#include <string>
#include <string_view>

enum class TYPE_ATTACK {
    KICK = 0,
    PUNCH = 1,
    STICK = 2,
    SWORD = 3,
    DAGGER = 4,
    BATON = 5,
    GLOVES = 6,
    NUNCHAKU = 7,
    SPIKES = 8,
    PISTOL = 9,
    BULLET = 10,
    MAC10 = 11,
    AXE = 12,
    BUTT = 13,
};

/// The value name of a kind ("KICK"), or "" for a value outside the enumeration.
const char* attackName(TYPE_ATTACK type);
/// The sound of a blow by its hit name ("KICK", "BOUNCE", "BUTT" ...): what struck decides it.
GameSound blowSoundOf(std::string_view hitName);

class TypeAttack : public engine::Component {
public:
    TYPE_ATTACK typeAttack = TYPE_ATTACK::KICK;  // set in the scene
};
