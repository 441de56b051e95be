#pragma once
// A panel: a rectangle of `color` that groups widgets; with rounded corners (`cornerRadius` canvas
// units) it is drawn as the skin's card (UiSkin.h: a soft shadow, an edge and a lit border).
// It accepts taps by default, so a panel over other widgets keeps taps from reaching them; clear
// `acceptsTaps` for a purely visual group.

#include "engine/ui/Widget.h"

namespace engine {

class Panel : public Widget {
public:
    float cornerRadius = 0.0f;

    Panel() { color = {0.0f, 0.0f, 0.0f, 0.0f}; }

    void draw(UiDrawList& list) const override;
};

}  // namespace engine
