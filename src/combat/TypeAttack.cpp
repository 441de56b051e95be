/*
 * Ties attack kinds to text and to blow sounds. Two constants register the enum names and the
 * component field with the engine during static initialisation, the enum first because it stands
 * higher in the file. At run time attackName turns a kind into its name, and blowSoundOf turns a
 * hit name into a sound. The name lists are separate, so a new kind must be entered in each.
 */
#include "combat/TypeAttack.h"

#include "engine/core/TypeRegistry.h"

namespace {

// The returned true only gives the constant a value; initialising it is what runs the
// registration.
const bool enumRegistered = [] {
    engine::registerEnum<TYPE_ATTACK>({{"KICK", TYPE_ATTACK::KICK},
                                       {"PUNCH", TYPE_ATTACK::PUNCH},
                                       {"STICK", TYPE_ATTACK::STICK},
                                       {"SWORD", TYPE_ATTACK::SWORD},
                                       {"DAGGER", TYPE_ATTACK::DAGGER},
                                       {"BATON", TYPE_ATTACK::BATON},
                                       {"GLOVES", TYPE_ATTACK::GLOVES},
                                       {"NUNCHAKU", TYPE_ATTACK::NUNCHAKU},
                                       {"SPIKES", TYPE_ATTACK::SPIKES},
                                       {"PISTOL", TYPE_ATTACK::PISTOL},
                                       {"BULLET", TYPE_ATTACK::BULLET},
                                       {"MAC10", TYPE_ATTACK::MAC10},
                                       {"AXE", TYPE_ATTACK::AXE},
                                       {"BUTT", TYPE_ATTACK::BUTT}});
    return true;
}();

const engine::ComponentType<TypeAttack> registration("TypeAttack", [](auto& t) {
    t.field("typeAttack", &TypeAttack::typeAttack);
});

}  // namespace

const char* attackName(TYPE_ATTACK type) {
    // Indexed by the enum's numeric value, so the order must follow those values.
    static constexpr const char* kNames[] = {"KICK",   "PUNCH",  "STICK",    "SWORD",  "DAGGER",
                                             "BATON",  "GLOVES", "NUNCHAKU", "SPIKES", "PISTOL",
                                             "BULLET", "MAC10",  "AXE",      "BUTT"};
    const int i = static_cast<int>(type);
    // Values outside 0 to 13 give an empty string, not null; the 14 must grow with kNames.
    return i >= 0 && i < 14 ? kNames[i] : "";
}

GameSound blowSoundOf(std::string_view hitName) {
    struct Kind {
        const char* name;
        GameSound sound;
    };
    static constexpr Kind kinds[] = {
        {"KICK", GameSound::BlowFoot},     {"PUNCH", GameSound::BlowFist},   {"GLOVES", GameSound::BlowFist},
        {"STICK", GameSound::BlowBlunt},   {"BATON", GameSound::BlowBlunt},  {"NUNCHAKU", GameSound::BlowBlunt},
        {"SWORD", GameSound::BlowBlade},   {"DAGGER", GameSound::BlowBlade}, {"AXE", GameSound::BlowBlade},
        {"SPIKES", GameSound::BlowSpikes}, {"PISTOL", GameSound::BlowBullet}, {"BULLET", GameSound::BlowBullet},
        {"MAC10", GameSound::BlowBullet},  {"BUTT", GameSound::BlowHead},   {"BOUNCE", GameSound::BlowHead},
    };
    for (const Kind& k : kinds)
        if (hitName == k.name) return k.sound;
    // Matching is exact and case-sensitive, so "kick" or an empty name ends here with the fist
    // sound.
    return GameSound::BlowFist;
}
