#pragma once
// The record of one story, as the story selection holds it.

#include "engine/core/Handle.h"

#include <string>

struct MODEINFO {
    std::string keyMode;    // story key, used in preference keys and scene names
    std::string nameUI;     // title shown to the player
    int maxLevel = 0;       // number of levels
    int price = 0;          // coin price of unlocking
    std::string imageMode;  // picture of the story button (image path under assets/)
    int indexMode = 0;      // position of the story
    std::string keyNext;    // key of the story that follows (filled at run time)
};
