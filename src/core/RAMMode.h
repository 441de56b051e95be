#pragma once
// The story and level being played: filled by the menus, read by the fight scenes.

#include "core/MODEINFO.h"

#include <string>
#include <vector>

struct RAMMode {
    static std::string nameMode;     // key of the story being played
    static std::string nameLevel;    // level number being played, as decimal text
    static std::string nameUI;       // title of that story
    static std::string keyModeNext;  // key of the story after it
    static int maxlevel;             // level count of that story
    static bool replay;              // the level had been won before
    static bool replayLevel;         // the scene was reloaded by a restart
    static std::vector<MODEINFO> MODEINFOS;
    static MODEINFO CURMODEINFO;

    /// Finds the record with `key` in MODEINFOS, stores it in CURMODEINFO and returns it; when none
    /// matches, returns the previous CURMODEINFO.
    static MODEINFO _MODEINFO(const std::string& key);
    /// Stores `infos` as MODEINFOS.
    static void CreateClould(std::vector<MODEINFO> infos);

    /// Restores the start values (tests).
    static void reset();
};
