#pragma once
// The story selection of the main menu: one button per story (in the fixed story order), their
// records, the star total, and the unlocks that the unlock pop-up and the rating reward ask for.

#include "core/MODEINFO.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Instance.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"

#include <string>
#include <vector>

class ButtonMode;

class SelectModeManager : public engine::Behaviour {
public:
    static engine::InstanceSlot<SelectModeManager> Instance;  // first wins, when created
    std::vector<engine::Color> colors;                        // element 0: title colour when unlocked
    std::vector<engine::Handle<ButtonMode>> bttnMode;         // one per story, in story order
    std::vector<MODEINFO> modeINFO;  // same order and length; the story tables' when the scene sets none
    engine::Handle<engine::SceneObject> LockedLevelPopup;  // the unlock pop-up

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

    /// The record whose key is `key` among the first bttnMode.size() records; an empty record
    /// when none matches.
    MODEINFO GetInfoMode(const std::string& key) const;
    /// The key of the story after `key` ("" after the last).
    std::string GetKeyNextMode(const std::string& key) const;
    /// Unlocks the story named by the stored "StoryName" at button `index`, then closes the pop-up.
    void UnlockSelectedMode(int index);
    /// Unlocks the story `key` at button `index`, then hides the pop-up if it is shown.
    void UnlockThisMode(int index, const std::string& key);
    /// The rating reward: unlocks "Gravity" and "Cowboy" (buttons 1 and 2) and closes the rating
    /// pop-up. Works from any scene: without a story selection only the stored keys change.
    static void Unlock2Modes();

    /// The stored half of every unlock: the story's flag, and its level 1 opened when locked; a story
    /// that was locked chimes.
    static void writeUnlock(const std::string& key);

private:
    void unlockAt(int index, const std::string& key);
};
