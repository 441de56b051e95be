/*
 * Finds or builds the social service, opens its screen and delivers queued answers. answerLater
 * collects callbacks in due_ and onFrameBegin runs them a frame's batch at a time, which gives
 * both kinds of service their rule that no answer arrives inside the call that asked.
 */
#include "services/social/SocialService.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/SceneLoader.h"
#include "services/social/LeaderboardScreen.h"
#include "services/social/LocalSocialService.h"
#include "services/social/OnlineSocialService.h"

SocialService* SocialService::current() {
    return engine::Engine::exists() ? engine::Engine::current().findModule<SocialService>() : nullptr;
}

void SocialService::showLeaderboard() {
    if (LeaderboardScreen* open = LeaderboardScreen::Instance.get()) {
        open->reload();
        return;
    }
    if (!engine::SceneLoader::instantiate(engine::world(), LeaderboardScreen::kTemplate))
        engine::log::error("The leaderboard screen cannot be opened");
}

void SocialService::answerLater(std::function<void()> answer) { due_.push_back(std::move(answer)); }

void SocialService::onFrameBegin() {
    // An answer may ask again; what it asks is answered in the next frame, not in this loop.
    running_.swap(due_);
    for (auto& answer : running_)
        answer();
    // Must be empty before the next swap hands this vector to due_; answers left here would be run
    // again.
    running_.clear();
}

std::unique_ptr<SocialService> makeSocialService(std::string_view scoresUrl) {
    if (scoresUrl.empty()) return std::make_unique<LocalSocialService>();
    std::string why;
    if (!OnlineSocialService::isUsableAddress(scoresUrl, why)) {
        engine::log::error("The score server address cannot be used ({}); online leaderboards are off", why);
        // A mistyped address costs the online boards but not the local bests, and callers get a
        // service either way.
        return std::make_unique<LocalSocialService>();
    }
    engine::log::info("Online leaderboards use the score server at {}", scoresUrl);
    return std::make_unique<OnlineSocialService>(std::string(scoresUrl));
}
