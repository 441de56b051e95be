#pragma once
// The button that keyboard and gamepad input act on: one for the whole game, or none. The game's
// menu navigation moves it; a FocusRing widget draws it; lists that scroll follow it into view.

#include "engine/core/Handle.h"

namespace engine {

class Button;

class UiFocus {
public:
    /// The focused button while it exists and is shown, else nullptr.
    static Button* current();
    static void set(Button* button);
    /// How many times the focus moved to another button (lists use it to follow each move once).
    static unsigned moves();
};

}  // namespace engine
