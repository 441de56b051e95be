#pragma once
// The widget that keyboard and gamepad input act on (a button, or a slider that left and right
// move): one for the whole game, or none. The game's menu navigation moves it; a FocusRing widget
// draws it; lists that scroll follow it into view.

#include "engine/core/Handle.h"

namespace engine {

class Widget;

class UiFocus {
public:
    /// The focused widget while it exists and is shown, else nullptr.
    static Widget* current();
    static void set(Widget* widget);
    /// How many times the focus moved to another widget (lists use it to follow each move once).
    static unsigned moves();
};

}  // namespace engine
