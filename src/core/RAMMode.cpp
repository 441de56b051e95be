/*
 * Holds the story and level being played as static values and registers each with the CoreState
 * table, so that reset() can restore them through the owner name their row names start with. The
 * rows stand below the fields because objects in one source file are constructed in order of
 * definition: each row then meets a field that already has its start value.
 */
#include "core/RAMMode.h"

#include "core/CoreState.h"

std::string RAMMode::nameMode = "Boxer";
std::string RAMMode::nameLevel = "1";
std::string RAMMode::nameUI = "Boxer";
std::string RAMMode::keyModeNext;
int RAMMode::maxlevel = 0;
bool RAMMode::replay = true;
bool RAMMode::replayLevel = false;
std::vector<MODEINFO> RAMMode::MODEINFOS;
MODEINFO RAMMode::CURMODEINFO;

namespace {
// Their rows in the table of process-wide state (core/CoreState.h).
CoreState::StartValue resetNameMode{"RAMMode::nameMode", RAMMode::nameMode};
CoreState::StartValue resetNameLevel{"RAMMode::nameLevel", RAMMode::nameLevel};
CoreState::StartValue resetNameUI{"RAMMode::nameUI", RAMMode::nameUI};
CoreState::StartValue resetKeyModeNext{"RAMMode::keyModeNext", RAMMode::keyModeNext};
CoreState::StartValue resetMaxlevel{"RAMMode::maxlevel", RAMMode::maxlevel};
CoreState::StartValue resetReplay{"RAMMode::replay", RAMMode::replay};
CoreState::StartValue resetReplayLevel{"RAMMode::replayLevel", RAMMode::replayLevel};
CoreState::StartValue resetModeInfos{"RAMMode::MODEINFOS", RAMMode::MODEINFOS};
CoreState::StartValue resetCurModeInfo{"RAMMode::CURMODEINFO", RAMMode::CURMODEINFO};
}  // namespace

// The first match wins. CURMODEINFO receives a copy, so replacing the list later through
// CreateClould() leaves it alone.
MODEINFO RAMMode::_MODEINFO(const std::string& key) {
    for (const MODEINFO& info : MODEINFOS) {
        if (info.keyMode == key) {
            CURMODEINFO = info;
            return info;
        }
    }
    // CURMODEINFO is unchanged here, so only the keyMode of the result tells a caller whether
    // `key` matched.
    return CURMODEINFO;
}

void RAMMode::CreateClould(std::vector<MODEINFO> infos) { MODEINFOS = std::move(infos); }

void RAMMode::reset() { CoreState::resetOwner("RAMMode"); }
