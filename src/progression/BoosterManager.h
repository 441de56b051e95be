#pragma once
// The boosters of a match: the stock of each kind (health, strength, kill) in the preference
// store, the match's booster buttons (tags "b1", "b2", "b3"), and what using one does. A booster
// stays unusable until its step of the booster tutorial is done; an empty stock pauses the match
// and opens the booster store instead.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Instance.h"
#include "engine/core/SceneObject.h"

#include <string_view>
#include <vector>

class BoosterScript;

class BoosterManager : public engine::Behaviour {
public:
    static constexpr int kHealth = 0, kStrength = 1, kKill = 2, kKinds = 3;
    /// The stored stock ("BOOSTER_HEALTH", "BOOSTER_STRENGH", "BOOSTER_KILL") of a booster index.
    static std::string_view stockKey(int index);
    /// The tutorial key ("isTutorial1Finished", ...) that makes a booster index usable.
    static std::string_view tutorialKey(int index);
    /// The tag of the match's button of a booster index ("b1", "b2", "b3").
    static std::string_view buttonTag(int index);
    /// The tutorial step of a booster index is done (its key reads "true").
    static bool tutorialDone(int index);

    static engine::InstanceSlot<BoosterManager> Instance;  // last wins, when created
    engine::Handle<BoosterScript> boosterHealth;           // the match's buttons, found by tag
    engine::Handle<BoosterScript> boosterStrengh;
    engine::Handle<BoosterScript> boosterKill;
    engine::Handle<engine::SceneObject> UIBooster;  // the booster store, opened when a booster runs out
    std::vector<int> values = {0, 0, 0};            // the stock by index
    static bool UsedSkill;                          // a booster was used in this match

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;

    /// Uses one booster of `index` (0 health, 1 strength, 2 kill); other indices do nothing.
    void ActiveBooster(int index);
    /// Finds the buttons by tag, shows the stock, keeps unusable the buttons whose tutorial step is
    /// not done, and tells the pause screen which boosters are empty.
    void setInfoValues();
    /// The match's button of a booster index, or nullptr.
    BoosterScript* button(int index) const;

private:
    void loadValues();
    void showValues();
    /// One booster of `index` less in the store and on its button.
    void spend(int index);
    void openStore();
    engine::Task killAction();
};
