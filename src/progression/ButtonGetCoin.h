#pragma once
// One day button of the daily window: the day's name and coin amount, an overlay while it cannot
// be pressed, and the collection of its coins.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <string>

class ButtonGetCoin : public engine::Behaviour {
public:
    std::string day;   // the day's name and preference key
    std::string coin;  // the amount as text
    engine::Handle<engine::Text> txtTitle;
    engine::Handle<engine::Text> txtCoin;
    engine::Handle<engine::Button> btn;
    engine::Handle<engine::SceneObject> block;  // overlay shown while it cannot be pressed

    /// Sets the button up for a day: its name, amount and click listener.
    void _Start(const std::string& nameDay, int _coin);
    void _blockButton(bool state);
    /// Whether this day has been collected in this cycle (reads the store).
    bool check__();
    void onClickBtn();

private:
    bool coinGeted = false;
    bool listening_ = false;
};
