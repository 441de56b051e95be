#pragma once
// A list of the three missions (the mission panel before a match, the end screen after it): one
// line each for A, B and C.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class MissionManager;
class MissionScript;

class LoadInfoMission : public engine::Behaviour {
public:
    engine::Handle<MissionScript> missA, missB, missC;

    /// The lines from the manager's missions: text, and a tick for those completed before.
    void setInfoAll(const MissionManager& manager);
    /// The marks of this match's check.
    void SetCompletedMission(bool a, bool b, bool c);
};
