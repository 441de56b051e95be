#pragma once
// Keeps a widget inside its parent on every screen shape: after each frame's updates its local
// scale becomes the largest at or below 1 with which its size fits the parent's rectangle with
// `margin` canvas units free on every side. The size is its own (a pop-up's frame), or, for a
// widget stretched over its parent (a whole screen), the `designSize` its layout was made for (the
// widget's span then grows to keep that much room in its own units, drawn smaller): on a wide,
// short screen a tall frame or a screen's layout shrinks as a whole, texts and buttons with it,
// instead of being cut by the screen's edge or crowding into itself.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class ScaleToFit : public Component {
public:
    float margin = 24.0f;  // canvas units kept free round the widget
    Vec2 designSize{};     // the size a stretched widget's layout needs (0: the widget's own size)

    void onEnable() override { fit(); }
    void onLateUpdate() override { fit(); }
    /// Sets the scale now.
    void fit();

private:
    Vec2 baseSize_{};  // the rectangle's size as made (a stretched widget's margins grow from it)
    bool baseKnown_ = false;
};

}  // namespace engine
