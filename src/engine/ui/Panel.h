#pragma once
// A panel: a rectangle of `color` (rounded by `cornerRadius` canvas units) that groups widgets.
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
