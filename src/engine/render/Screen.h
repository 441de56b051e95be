#pragma once
// The drawing area in pixels: the window's drawable size (high-DPI pixels, not window points), or
// the off-screen size of headless runs and tests. Screen positions have their origin at the
// upper-left corner with y growing downwards; cameras and canvases take their aspect and scale
// from this size.

#include "engine/core/Math.h"

namespace engine {

class Screen {
public:
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;

    /// Width and height in pixels (at least 1).
    static int width();
    static int height();
    static Vec2 size() { return {static_cast<float>(width()), static_cast<float>(height())}; }
    /// Width / height.
    static float aspect() { return static_cast<float>(width()) / static_cast<float>(height()); }
    /// Set by the display when the window changes, and by tests; values below 1 become 1.
    static void setSize(int width, int height);
};

}  // namespace engine
