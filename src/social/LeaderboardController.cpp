#include "social/LeaderboardController.h"

#include "engine/core/Engine.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/PreferenceStore.h"
#include "services/social/SocialService.h"

#include <memory>
#include <optional>

engine::InstanceSlot<LeaderboardController> LeaderboardController::instance;

namespace {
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
    // The answer may come after this action has ended, so it lands in a shared slot.
    auto connected = std::make_shared<std::optional<bool>>();
    service->checkReachable([connected](bool reachable) { *connected = reachable; });
    co_await engine::waitUntil([connected] { return connected->has_value(); });
    if (!**connected) co_return;

    engine::Handle<LeaderboardController> self(this);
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
