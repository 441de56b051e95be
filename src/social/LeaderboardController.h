#pragma once
// Signs the player in to the social service when its scene starts (if the service can be reached)
// and submits the star total ("TOTALSTAR") and the best kill count ("BESTKILL") to the two
// leaderboards; opens the leaderboard screen on request and submits both numbers again.

#include "engine/core/Component.h"
#include "engine/core/Instance.h"
#include "engine/core/Task.h"

#include <cstdint>
#include <optional>

class LeaderboardController : public engine::Behaviour {
public:
    static engine::InstanceSlot<LeaderboardController> instance;  // last wins, when created
    static LeaderboardController* Instance() { return instance.get(); }

    static constexpr const char* LEADERBOARD_STARS = "stars";  // the star board
    static constexpr const char* LEADERBOARD_HS = "kills";     // the kill board

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

    /// Opens the leaderboard screen, then submits both numbers.
    void showLeaderBoardsUI();
    /// Reports `star` to the star board; the answer is ignored.
    void submitBomberStar(std::int64_t star);
    /// Reports `score` to the kill board; the answer is ignored.
    void submitBomberHighScore(std::int64_t score);

    /// The connectivity probe, then the sign-in and the first submission.
    engine::Task checkConnectionAndSignIn();

private:
    void submitStoredNumbers();

    std::optional<bool> connected_;  // the probe's answer, once it came
};
