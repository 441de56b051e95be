#pragma once
// One mission as the mission lists show it.

#include <string>

struct MissionConfig {
    std::string text;      // "Kill all enemies", "> 30% health left", ...
    bool state = false;    // completed before this match
    float special = 0.0f;  // the mission's number (0 for A and B)
};
