#pragma once
// The three missions of a level and its stars. A (kill every enemy) and B (use no booster) are the
// same everywhere; C is the level's own: more than `rate_health_left` % health left, or the match
// decided within `completeInSeconds`. Each mission met in a won match is stored once and for all;
// the level's stars are the missions met now or before (only ever rising), and a replay of a won
// level pays 5 coins a star. Both mission lists (the panel before the match and the end screen)
// are filled from here; after a win the end screen's stars chime, one after another.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Instance.h"
#include "engine/core/Task.h"
#include "progression/MISSION.h"
#include "progression/MissionConfig.h"

#include <string>
#include <vector>

class LoadInfoMission;

class MissionManager : public engine::Behaviour {
public:
    static engine::InstanceSlot<MissionManager> Instance;  // first wins, when created
    MISSION missA = MISSION::KILL_ALL;                     // (scene editor; only missC matters)
    MISSION missB = MISSION::DO_NOT_USE_BOOSTER;
    MISSION missC = MISSION::HEALTH_LEFT;
    float rate_health_left = 30.0f;   // health percentage a HEALTH_LEFT mission C must exceed
    float completeInSeconds = 15.0f;  // seconds a time mission C allows
    MissionConfig missAConfig, missBConfig, missCConfig;
    bool aCur = false, bCur = false, cCur = false;          // completed in an earlier win
    bool a = false, b = false, c = false;                   // met, as the last check counted
    std::vector<engine::Handle<LoadInfoMission>> loadInfo;  // the panel's list and the end screen's
    bool missC_is_2 = false;                                // mission C is the time mission
    std::string _nameMode, _nameLevel;                      // story and level of the last check

    static constexpr int kCoinsPerStar = 5;
    static constexpr float kFirstStarDelay = 0.6f;  // real seconds from the end screen to the first chime
    static constexpr float kStarInterval = 0.3f;    // and between chimes

    void onCreate() override;
    void onDestroy() override;

    /// The end of a match: the check, then the marks of both lists.
    void _setAllMisssion(bool win, const std::string& nameMode, const std::string& nameLevel);
    /// Counts the missions met (and stores those met in a win), writes the stars of a win and
    /// pays the replay bonus. Returns the stars k (0 to 3).
    int checkMissionCompleted(bool win);

    const MissionConfig& infoMissionA() const { return missAConfig; }
    const MissionConfig& infoMissionB() const { return missBConfig; }
    const MissionConfig& infoMissionC() const { return missCConfig; }

    /// A mission's number as its text writes it: the shortest decimal form (30, 12.5).
    static std::string numberText(float value);

private:
    std::string storedKey(const char* mission) const;
    engine::Task chimeStars(int stars);
    std::string mode_, level_;  // the story and level the missions were built for
};
