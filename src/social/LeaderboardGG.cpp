/*
 * Sends both kinds of report through one gate, which looks up the current service and drops the
 * value when there is none or the player is signed out. Nothing is queued for later. A successful
 * sign-in therefore submits both totals itself, and it reads them from the preferences when the
 * answer arrives, not when the sign-in was requested.
 */
#include "social/LeaderboardGG.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/TypeRegistry.h"
#include "services/social/SocialService.h"

namespace {
const engine::ComponentType<LeaderboardGG> registration("LeaderboardGG", [](auto& t) {
    t.op("LogIn", &LeaderboardGG::LogIn)
        .op("OnShowLeaderBoard", &LeaderboardGG::OnShowLeaderBoard)
        .op("OnLogOut", &LeaderboardGG::OnLogOut);
});

// This behaviour's own identifiers of the two boards.
constexpr const char* kStarBoard = "limbfallstarsboard";
constexpr const char* kKillBoard = "limbfallkillsboard";

// A plain function with no captured state, so an answer that comes late touches no object of the
// scene.
void logAnswer(bool success) { engine::log::info(success ? "Update Score Success" : "Update Score Fail"); }

void reportIfSignedIn(const char* board, std::int64_t value) {
    SocialService* service = SocialService::current();
    if (!service || !service->isSignedIn()) return;
    service->reportScore(board, value, logAnswer);
}

// What a successful sign-in submits; it needs nothing of the behaviour, which may be gone by then.
void submitStoredNumbers() {
    // A key that was never stored reads as 0, so a new player's sign-in reports 0 to both boards.
    auto& prefs = engine::prefs();
    reportIfSignedIn(kStarBoard, prefs.getInt("TOTALSTAR", 0));
    reportIfSignedIn(kKillBoard, prefs.getInt("BESTKILL", 0));
}
}  // namespace

void LeaderboardGG::LogIn() {
    engine::log::info("Log in LBBBBBBBBBBBBB");
    SocialService* service = SocialService::current();
    if (!service) {
        engine::log::info("Login failed");
        return;
    }
    service->signIn([](bool success) {
        if (!success) {
            engine::log::info("Login failed");
            return;
        }
        engine::log::info("Login Sucess");
        submitStoredNumbers();
    });
}

void LeaderboardGG::OnAddStar(std::int64_t star) { reportIfSignedIn(kStarBoard, star); }

void LeaderboardGG::OnAdd_Kller(std::int64_t kill) { reportIfSignedIn(kKillBoard, kill); }
