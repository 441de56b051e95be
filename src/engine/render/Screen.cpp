#include "engine/render/Screen.h"

namespace engine {

namespace {
int screenWidth = Screen::kDefaultWidth;
int screenHeight = Screen::kDefaultHeight;
}  // namespace

int Screen::width() { return screenWidth; }
int Screen::height() { return screenHeight; }

void Screen::setSize(int width, int height) {
    screenWidth = width > 0 ? width : 1;
    screenHeight = height > 0 ? height : 1;
}

}  // namespace engine
