#include "core/RAMMode.h"

std::string RAMMode::nameMode = "Boxer";
std::string RAMMode::nameLevel = "1";
std::string RAMMode::nameUI = "Boxer";
std::string RAMMode::keyModeNext;
int RAMMode::maxlevel = 0;
bool RAMMode::replay = true;
bool RAMMode::replayLevel = false;
std::vector<MODEINFO> RAMMode::MODEINFOS;
MODEINFO RAMMode::CURMODEINFO;

MODEINFO RAMMode::_MODEINFO(const std::string& key) {
    for (const MODEINFO& info : MODEINFOS) {
        if (info.keyMode == key) {
            CURMODEINFO = info;
            return info;
        }
    }
    return CURMODEINFO;
}

void RAMMode::CreateClould(std::vector<MODEINFO> infos) { MODEINFOS = std::move(infos); }

void RAMMode::reset() {
    nameMode = "Boxer";
    nameLevel = "1";
    nameUI = "Boxer";
    keyModeNext.clear();
    maxlevel = 0;
    replay = true;
    replayLevel = false;
    MODEINFOS.clear();
    CURMODEINFO = MODEINFO{};
}
