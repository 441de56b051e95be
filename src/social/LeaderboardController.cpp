#include "social/LeaderboardController.h"

#include "core/CoreState.h"
#include "engine/core/Engine.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/TypeRegistry.h"
#include "services/social/LeaderboardScreen.h"
#include "services/social/SocialService.h"

engine::InstanceSlot<LeaderboardController> LeaderboardController::instance;

namespace {
// Their rows in the table of process-wide state (core/CoreState.h); the screen's slot is the social
// service's, which sits below core and registers nothing itself.
CoreState::StartValue resetInstance{"LeaderboardController::instance", LeaderboardController::instance};
CoreState::ResetBy resetScreen{"LeaderboardScreen::Instance", [] { LeaderboardScreen::Instance.reset(); }};

const engine::ComponentType<LeaderboardController> registration("LeaderboardController", [](auto& t) {
    t.op("showLeaderBoardsUI", &LeaderboardController::showLeaderBoardsUI);
});

void ignoreAnswer(bool) {}
}  // namespace

void LeaderboardController::onCreate() { instance.claimLast(this); }

void LeaderboardController::onStart() { startAction(checkConnectionAndSignIn()); }

void LeaderboardController::onDestroy() { instance.release(this); }

engine::Task LeaderboardController::checkConnectionAndSignIn() {
    SocialService* service = SocialService::current();
    if (!service) {
        engine::log::warning("No social service: the leaderboards are not updated");
        co_return;
    }
    // The answer may come after this object is gone: it reaches the object only through a handle.
    engine::Handle<LeaderboardController> self(this);
    service->checkReachable([self](bool reachable) {
        if (self) self->connected_ = reachable;
    });
    co_await engine::waitUntil([this] { return connected_.has_value(); });
    if (!*connected_) co_return;

    service->signIn([self](bool) {
        // Submitted whatever the answer: a refused sign-in only makes the reports fail.
        if (self) self->submitStoredNumbers();
    });
}

void LeaderboardController::showLeaderBoardsUI() {
    if (SocialService* service = SocialService::current()) service->showLeaderboard();
    submitStoredNumbers();
}

void LeaderboardController::submitStoredNumbers() {
    auto& prefs = engine::prefs();
    submitBomberStar(prefs.getInt("TOTALSTAR", 0));
    submitBomberHighScore(prefs.getInt("BESTKILL", 0));
}

void LeaderboardController::submitBomberStar(std::int64_t star) {
    if (SocialService* service = SocialService::current())
        service->reportScore(LEADERBOARD_STARS, star, ignoreAnswer);
}

void LeaderboardController::submitBomberHighScore(std::int64_t score) {
    if (SocialService* service = SocialService::current())
        service->reportScore(LEADERBOARD_HS, score, ignoreAnswer);
}
