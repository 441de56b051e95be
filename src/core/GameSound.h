#pragma once
// The sounds the game asks for by what happened, not by file: each names a cue of the sound table
// (assets/sounds/cues.txt) that the sound manager plays. Blows carry a strength 0..1 (louder for a
// heavier hit).

enum class GameSound {
    BlowFist,
    BlowFoot,
    BlowHead,
    BlowBlade,
    BlowBlunt,
    BlowSaw,
    BlowBullet,
    BlowSpikes,
    WeaponPickUp,
    SlowMotion,
    Coin,
    Star,
    Unlock,
    Purchase,
    DailyReward,
    Back,
};

/// The short pieces of music that mark a match's end or a story's.
enum class MusicStinger { Win, Lose, StoryCompleted };

/// The cue of a sound ("blow_fist").
const char* cueName(GameSound sound);
