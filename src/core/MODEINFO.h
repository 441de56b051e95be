#pragma once
// The record of one story, as the story selection holds it. In a scene file it is an object with
// the members below (all optional, unknown members refused):
//   {"keyMode": "Gravity", "nameUI": "Gravity", "maxLevel": 15, "price": 2500, "indexMode": 1}

#include "engine/core/TypeRegistry.h"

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

template <>
struct engine::FieldCodec<MODEINFO> {
    static void read(const FieldValue& v, MODEINFO& out);
};
