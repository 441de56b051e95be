#pragma once
// One story button of the story selection: title, picture, stars won out of stars possible, and,
// while the story is locked, its price, lock picture and unlock button. The unlock button opens the
// unlock pop-up (a listener it adds when created); the story button opens the level list.

#include "core/MODEINFO.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

class ButtonMode : public engine::Behaviour {
public:
    std::string key;                                // story key
    engine::Handle<engine::Text> info;              // stars won "/" stars possible
    int numStarActive = 0;                          // stars won in this story
    engine::Handle<engine::Button> bttnMode;        // opens the level list
    engine::Handle<engine::Button> bttnUnlock;      // the unlock button
    engine::Handle<engine::Text> txtPriceUnlock;    // price text
    engine::Handle<engine::SceneObject> imgUnlock;  // lock picture
    int priceUnlock = 0;
    std::vector<engine::Color> colors;  // title colour: element 0 when unlocked, 1 when locked
    engine::Handle<engine::Text> txtTitle;
    engine::Handle<engine::Image> imageMap;           // story picture
    engine::Handle<engine::SceneObject> LockedPopup;  // the unlock pop-up
    engine::Handle<engine::SceneObject> RateusPopup;  // kept for the scene; no behaviour

    void onCreate() override;

    /// Fills the button from its story record: title, picture, price, stars, lock state.
    void _SETUP(const MODEINFO& info);
    void OnClickButton();
    void ShowLockedPopup();
    /// Unlocks this story with coins, without the pop-up.
    void onClick_bttnUnlock();
    /// Story button usable when unlocked; unlock button, price and lock shown only when locked.
    void SetStatus(bool unlocked);

    /// Shows the story as unlocked with this title colour (every unlock path ends here).
    void showUnlocked(engine::Color titleColor);
    bool isUnlocked() const { return unlocked; }
    int maxLevelCount() const { return maxLevel; }
    const MODEINFO& modeInfo() const { return CURmodeInfo; }

    /// Stars won in a story: the sum of its level states 1 to `maxLevel`, except the open value 4.
    static int starsOf(const std::string& key, int maxLevel);

private:
    bool unlocked = false;
    int maxLevel = 0;
    std::string nameUI;
    MODEINFO CURmodeInfo;
};
