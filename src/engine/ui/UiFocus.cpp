/*
 * Holds the focused widget in a handle; a hidden one reads as none, and only a real change counts
 * as a move.
 */
#include "engine/ui/UiFocus.h"

#include "engine/ui/Widget.h"

namespace engine {

namespace {
Handle<Widget> focused;
unsigned moveCount = 0;
}  // namespace

Widget* UiFocus::current() {
    Widget* w = focused.get();
    return w && w->shown() ? w : nullptr;
}

void UiFocus::set(Widget* widget) {
    if (focused.get() == widget) return;
    focused = widget;
    ++moveCount;
}

unsigned UiFocus::moves() { return moveCount; }

}  // namespace engine
