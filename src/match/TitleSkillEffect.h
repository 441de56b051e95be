#pragma once
// On every floating-text copy: shows its text and hides the copy 1 s of game time later. The copy
// is placed at a world position; its text widget is drawn there on the screen canvas it lies under.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Text.h"

#include <string>

class TitleSkillEffect : public engine::Behaviour {
public:
    engine::Handle<engine::Text> txtTitle;           // the text widget (template)
    engine::Handle<engine::KeyframeAnimation> anim;  // the animation (template)
    engine::Vec3 worldPosition{};                    // where the text was asked for (world units)
    double shownAt = 0.0;                            // game time of the last SetText
    float lift = 0.0f;                               // canvas units it is drawn above its point

    void onLateUpdate() override;

    /// Sets the text; the copy hides itself after 1 s of game time.
    void SetText(const std::string& text);
    /// Hides the copy at once (it makes way for a newer one).
    void hideNow();
    engine::Task delayHide();

private:
    engine::ActionId hideAction_{};
};
