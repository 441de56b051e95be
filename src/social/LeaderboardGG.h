#pragma once
// Signs the player in on request and, once signed in, submits the star total ("TOTALSTAR") and the
// best kill count ("BESTKILL") to its own pair of board identifiers, logging each answer.

#include "engine/core/Component.h"

#include <cstdint>

class LeaderboardGG : public engine::Behaviour {
public:
    /// Signs in; on success submits both numbers.
    void LogIn();
    /// Reports `star` to the star board if the player is signed in.
    void OnAddStar(std::int64_t star);
    /// Reports `kill` to the kill board if the player is signed in.
    void OnAdd_Kller(std::int64_t kill);
    /// Scene controls that do nothing: the leaderboard screen opens through LeaderboardController,
    /// and the player stays signed in.
    void OnShowLeaderBoard() {}
    void OnLogOut() {}
};
