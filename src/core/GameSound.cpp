/*
 * Translates each sound the game can ask for into the text name of its cue, through one switch
 * that keeps no state.
 */
#include "core/GameSound.h"

const char* cueName(GameSound sound) {
    switch (sound) {
    case GameSound::BlowFist: return "blow_fist";
    case GameSound::BlowFoot: return "blow_foot";
    case GameSound::BlowHead: return "blow_head";
    case GameSound::BlowBlade: return "blow_blade";
    case GameSound::BlowBlunt: return "blow_blunt";
    case GameSound::BlowSaw: return "blow_saw";
    case GameSound::BlowBullet: return "blow_bullet";
    case GameSound::BlowSpikes: return "blow_spikes";
    case GameSound::WeaponPickUp: return "pickup";
    case GameSound::SlowMotion: return "swoosh";
    case GameSound::Coin: return "coin";
    case GameSound::Star: return "star";
    case GameSound::Unlock: return "unlock";
    case GameSound::Purchase: return "purchase";
    case GameSound::DailyReward: return "daily_reward";
    case GameSound::Back: return "back";
    }
    // Reached only by a value outside the enumeration, such as a cast integer, so callers never
    // get a null pointer. With no default label, compilers can warn about an enumerator that lacks
    // a case.
    return "";
}
