#pragma once
// One booster button: in the match (tagged "b1", "b2" or "b3", its stock set by the booster
// manager) or on the pause screen (`isPause`: it follows the store and its tutorial key on its
// own). A tap uses its booster through the manager. The booster tutorial highlights a match
// button: it hides the other two and shows the dark overlay behind it.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class BoosterManager;

class BoosterScript : public engine::Behaviour {
public:
    engine::Handle<BoosterManager> boosterMan;           // found when created
    engine::Handle<engine::Button> btn;                  // its button (the object's own by default)
    engine::Handle<engine::Text> txtInfo;                // the stock
    engine::Handle<engine::SceneObject> Other1, Other2;  // hidden while the tutorial highlights this one
    engine::Handle<engine::SceneObject> boosterBlack;    // the tutorial's dark overlay
    int index = 0;                                       // 0 health, 1 strength, 2 kill
    bool isPause = false;                                // a button of the pause screen
    bool isHealth = false, isStrength = false, isKill = false;  // which booster a pause button shows

    void onCreate() override;
    void onUpdate() override;

    void OnClickBtn();
    /// Stock shown := value; the button stays usable in any case (an empty one opens the store).
    void setInfo(int value);
    /// The booster tutorial points at this button: usable, the other two hidden, the overlay shown.
    void ReadyTutorial();
    void UnreadyTutorial();

    int shownValue() const { return Value; }
    bool hasStock() const { return state; }

private:
    /// The booster a pause-screen button shows (its flags), else `index`.
    int shownIndex() const;
    int Value = 0;       // the stock shown
    bool state = false;  // the stock is above 0
};
