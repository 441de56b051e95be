#pragma once
// What a match earned, on its end screen: the stars of the missions met (filled stars over empty
// slots, shown after a win), and the coins the match brought in (the balance now less the balance
// when the scene opened: the kills, the win and the replay bonus). Updated every frame while shown,
// so rewards paid after the screen opened still count; an unchanged number re-makes no text.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

#include <vector>

class EndRewards : public engine::Behaviour {
public:
    std::vector<engine::Handle<engine::SceneObject>> stars;  // the filled stars, A, B and C
    engine::Handle<engine::SceneObject> starRow;             // shown after a win only
    engine::Handle<engine::Text> coins;                      // "+15"
    engine::Handle<engine::SceneObject> coinRow;             // hidden while nothing was earned

    void onCreate() override;
    void onEnable() override;
    void onUpdate() override;

    /// Coins earned since the scene opened (never below 0).
    int coinsEarned() const;

private:
    void show();
    int coinsAtStart_ = 0;
    int shownCoins_ = -1;
};
