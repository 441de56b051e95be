#pragma once
// The game-speed slider: stores "GAMESPEED" rounded to one decimal (halves to the even digit).

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <string>

class SpeedgameScript : public engine::Behaviour {
public:
    engine::Handle<engine::Slider> slider;  // scene editor
    engine::Handle<engine::Text> txtInfo;   // scene editor

    void onStart() override;
    void onChangeValue();

    /// `value` rounded to one decimal place, halves to the even digit (0.25 -> 0.2).
    static float roundToTenth(float value);
    /// The decimal text of a stored speed ("1", "0.2").
    static std::string speedText(float value);
};
