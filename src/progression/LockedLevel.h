#pragma once
// The unlock pop-up of a locked story: its price, the coin button that unlocks it, and back. The
// story is the one stored under "StoryName" by the story's unlock button. Short of coins, the
// pop-up stays open and says so, with a way to the coin store.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Instance.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

#include <string>

class LockedLevel : public engine::Behaviour {
public:
    static engine::InstanceSlot<LockedLevel> Instance;   // first wins, when created
    engine::Handle<engine::Text> CoinsText;              // price text
    engine::Handle<engine::SceneObject> CoinStore;       // coin-store panel (kept for the scene)
    engine::Handle<engine::SceneObject> NotEnoughCoins;  // "Not enough coins" and the coin-store button

    void onCreate() override;
    void onEnable() override;
    void onDestroy() override;

    /// The pop-up's buttons, by name: "BtnCoins…" unlocks with coins, "Back…" closes the pop-up.
    void OnButtons(const std::string& name);
    /// Opens the pop-up for the story `storyKey` with the not-enough-coins notice shown.
    void showNotEnoughCoins(const std::string& storyKey);

    /// The unlock price of a story in coins (0 for a key the table does not know).
    static int GetPriceInCoins(const std::string& storyKey);
    /// The position of a story's button (0 for a key the table does not know).
    static int GetIndexOfButton(const std::string& storyKey);
    /// The story key at a position of the fixed order ("" outside it).
    static std::string StoryKeyAt(int index);

private:
    void close();
};
