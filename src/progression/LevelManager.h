#pragma once
// The level list of one story: one button per level with its number and stars, filled for a story
// by its story button or, back from a match, by the menu.

#include "core/MODEINFO.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Instance.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

class ButtonLevel;

class LevelManager : public engine::Behaviour {
public:
    static engine::InstanceSlot<LevelManager> Instance;  // last wins, when created
    std::string key;                                     // story key
    std::vector<engine::Handle<ButtonLevel>> btnLevels;  // the level buttons (15 in the menu)
    engine::Handle<engine::Text> Title;

    void onCreate() override;
    void onDestroy() override;

    /// Fills the list for the story of `info`: buttons 1 to its level count shown, the rest hidden.
    void _setInfo(const MODEINFO& info);
    int maxLevelCount() const { return maxLevel; }
    const std::string& title() const { return nameUI; }

private:
    std::string nameUI;
    int maxLevel = 0;
};
