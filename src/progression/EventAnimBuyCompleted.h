#pragma once
// The purchase animation: a title that pops up after a purchase and ends itself.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Text.h"

#include <string>

class EventAnimBuyCompleted : public engine::Behaviour {
public:
    engine::Handle<engine::Text> txtTitle;           // the title
    engine::Handle<engine::KeyframeAnimation> anim;  // its animator
    engine::Handle<engine::SceneObject> panel;       // its panel

    void onStart() override;

    /// Shows the object, restarts and enables the animator, title = text + " +1".
    void setText(const std::string& text);
    /// The same with the title unchanged.
    void setTextCoin(const std::string& text);
    /// Disables the animator (it stops where it is) and hides the panel.
    void disableAnim();

private:
    bool requested_ = false;  // a purchase has shown it
};
