/*
 * Compares the live coin balance with the one recorded at creation, and the mission flags with the
 * win flag, to decide what the end screen shows. Enabling and updating both go through show(),
 * which sets visibility on each call but rewrites the coin text only when the amount has changed.
 */
#include "progression/EndRewards.h"

#include "core/BadLogic.h"
#include "core/CoinManager.h"
#include "engine/core/TypeRegistry.h"
#include "progression/MissionManager.h"

#include <algorithm>
#include <cstdio>

namespace {
const engine::ComponentType<EndRewards> registration("EndRewards", [](auto& t) {
    t.field("stars", &EndRewards::stars)
        .field("starRow", &EndRewards::starRow)
        .field("coins", &EndRewards::coins)
        .field("coinRow", &EndRewards::coinRow);
});
}  // namespace

void EndRewards::onCreate() { coinsAtStart_ = CoinManager::coin; }

void EndRewards::onEnable() {
    // The earned amount is never negative, so -1 forces the next show() to write the text, even
    // for "+0".
    shownCoins_ = -1;
    show();
}

void EndRewards::onUpdate() { show(); }

int EndRewards::coinsEarned() const { return std::max(0, CoinManager::coin - coinsAtStart_); }

void EndRewards::show() {
    const MissionManager* missions = MissionManager::Instance.get();
    const bool won = BadLogic::win;
    if (engine::SceneObject* row = starRow.get()) row->setActive(won);
    const bool met[3] = {missions && missions->a, missions && missions->b, missions && missions->c};
    // A star needs both the win and its own mission: a loss with mission A met lights none.
    for (std::size_t i = 0; i < stars.size() && i < 3; ++i)
        if (engine::SceneObject* star = stars[i].get()) star->setActive(won && met[i]);
    const int earned = coinsEarned();
    if (engine::SceneObject* row = coinRow.get()) row->setActive(earned > 0);
    if (earned == shownCoins_) return;
    shownCoins_ = earned;
    if (engine::Text* t = coins.get()) {
        char text[16];
        std::snprintf(text, sizeof text, "+%d", earned);
        t->setText(text);
    }
}
