#pragma once
// The big animated text of the countdown and of the win/lose banners.

#include "engine/ui/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

#include <string>

class CountdownReadyEffect : public engine::Behaviour {
public:
    engine::Handle<engine::Text> txtNumber;          // the text widget (scene editor)
    engine::Handle<engine::KeyframeAnimation> anim;  // the animation on the widget (scene editor)

    void onStart() override;

    /// Sets the text, shows the text widget and restarts its animation from the beginning.
    void setText(const std::string& text);

private:
    bool textSet_ = false;  // setText ran before the first frame: the text stays shown
};
