#pragma once
// A full-screen blocker: covers its whole canvas whatever its rectangle, is drawn in `color`
// (clear by default) and swallows every tap while it is shown, so nothing below it can be pressed
// (the screen fade shows one while it runs).

#include "engine/ui/Widget.h"

namespace engine {

class Blocker : public Widget {
public:
    Blocker() { color = {0.0f, 0.0f, 0.0f, 0.0f}; }

    bool coversCanvas() const override { return true; }
    void draw(UiDrawList& list) const override;
};

}  // namespace engine
