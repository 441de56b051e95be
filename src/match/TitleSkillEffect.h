#pragma once
// On every floating-text copy: shows its text and hides the copy 1 s of game time later.

#include "engine/Component.h"

#include <string>

class TitleSkillEffect : public engine::Behaviour {
public:
    std::string shownText;  // the text on display

    /// Sets the text; the copy hides itself after 1 s of game time.
    void SetText(const std::string& text);
    engine::Task delayHide();

private:
    engine::ActionId hideAction_{};
};
