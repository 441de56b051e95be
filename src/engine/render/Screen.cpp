/*
 * Holds the one drawing size and the optional point conversion that the whole program shares.
 */
#include "engine/render/Screen.h"

namespace engine {

namespace {
int screenWidth = Screen::kDefaultWidth;
int screenHeight = Screen::kDefaultHeight;
Vec2 (*pointMapping)(Vec2) = nullptr;
}  // namespace

int Screen::width() { return screenWidth; }
int Screen::height() { return screenHeight; }

void Screen::setSize(int width, int height) {
    // A size of 0 by 0 becomes 1 by 1, which keeps aspect() from dividing by zero.
    screenWidth = width > 0 ? width : 1;
    screenHeight = height > 0 ? height : 1;
}

Vec2 Screen::windowPointsToPixels(Vec2 points) { return pointMapping ? pointMapping(points) : points; }

void Screen::setWindowPointMapping(Vec2 (*mapping)(Vec2)) { pointMapping = mapping; }

}  // namespace engine
