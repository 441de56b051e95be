#pragma once
// Draws a ring around the focused button or slider (UiFocus), on whichever canvas it lies: put it
// as the last child of the top canvas so nothing covers it. It takes no taps. The ring is the
// skin's (UiSkin): rounded like the button, a dark edge and a glow that breathes, so it reads on
// light and dark buttons alike and cannot be taken for part of the layout.
//
//   {"name": "FocusRing", "components": [{"type": "FocusRing", "color": "#F2B233", "thickness": 8}]}

#include "engine/ui/Widget.h"

namespace engine {

class FocusRing : public Widget {
public:
    float thickness = 8.0f;  // canvas units of this canvas
    float margin = 10.0f;    // gap between the button and the ring

    FocusRing() { acceptsTaps = false; }
    void draw(UiDrawList& list) const override;
};

}  // namespace engine
