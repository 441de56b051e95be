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

    /// A position in window points (what the platform reports for the mouse) in pixels: the
    /// window's own conversion once the display installed it, else the same numbers.
    static Vec2 windowPointsToPixels(Vec2 points);
    static Vec2 windowPointsToPixels(int x, int y) {
        return windowPointsToPixels(Vec2{static_cast<float>(x), static_cast<float>(y)});
    }
    /// Installed by the display (nullptr: none); asked on every call, so it follows the window live.
    static void setWindowPointMapping(Vec2 (*mapping)(Vec2 points));
    /// A touch position (0..1 across the window) in pixels.
    static Vec2 touchPixels(float x, float y) { return {x * width(), y * height()}; }
};

}  // namespace engine
