#include "engine/ui/UiFocus.h"

#include "engine/ui/Button.h"

namespace engine {

namespace {
Handle<Button> focused;
unsigned moveCount = 0;
}  // namespace

Button* UiFocus::current() {
    Button* b = focused.get();
    return b && b->shown() ? b : nullptr;
}

void UiFocus::set(Button* button) {
    if (focused.get() == button) return;
    focused = button;
    ++moveCount;
}

unsigned UiFocus::moves() { return moveCount; }

}  // namespace engine
