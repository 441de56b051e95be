#pragma once
// Process-wide values shared by combat and match flow: the combat factors and the match flags.

struct BadLogic {
    // Combat factors.
    static float ranger;            // factor of part knock-back forces
    static float rangerMoveScript;  // factor of whole-fighter knock-back forces
    static float powerOfStick;      // force of every melee weapon
    static float speedVelocity;     // acceleration step of steering, from "GAMESPEED" when a level starts
    static bool isVibration;        // vibration on hits ("VIBRATION" is 1)

    // Match flags.
    static bool boosterStengh;  // the strength booster is active: enemies take double damage
    static bool useHealth;      // the health booster has been used in this match
    static bool win;            // the match is won (blocks lose)
    static bool lose;           // the match is lost (blocks win)
    static bool pause;          // play stands still
    static bool ready;
    static bool isTimerPopup;  // the extra-time pop-up is open

    /// Restores every value to its start value (tests).
    static void reset();
};
