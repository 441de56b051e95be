#pragma once
// Something drawn in the world among the sprites, in sorting order, that draws itself: tiled
// surfaces (TiledRenderer) and screen-fitted backdrops (Backdrop). The renderer draws the shown ones
// with the sprites and particles, ordered by drawOrder() (equal orders: smaller drawId() first).

#include "engine/core/ActiveSet.h"
#include "engine/core/Math.h"

namespace engine {

class DrawList;

/// The main camera's view of the world for one frame: world units to screen pixels.
struct WorldView {
    Vec2 eye;                    // the world point at the screen's centre (the camera, with its shake)
    float pixelsPerUnit = 1.0f;  // screen pixels per world unit
    float halfW = 0.0f;          // half the screen, pixels
    float halfH = 0.0f;

    Vec2 toScreen(Vec2 w) const {
        return {halfW + (w.x - eye.x) * pixelsPerUnit, halfH - (w.y - eye.y) * pixelsPerUnit};
    }
    /// True when a circle of `radius` world units around `w` touches the screen.
    bool visible(Vec2 w, float radius) const {
        Vec2 s = toScreen(w);
        float r = radius * pixelsPerUnit;
        return s.x + r >= 0.0f && s.x - r <= 2.0f * halfW && s.y + r >= 0.0f && s.y - r <= 2.0f * halfH;
    }
    /// The visible world rectangle (x, y: lower-left corner).
    Rect worldRect() const {
        const float w = 2.0f * halfW / pixelsPerUnit, h = 2.0f * halfH / pixelsPerUnit;
        return {eye.x - 0.5f * w, eye.y - 0.5f * h, w, h};
    }
};

class WorldDrawable {
public:
    virtual ~WorldDrawable();

    /// Larger draws later (on top); shares the sprites' sorting orders.
    virtual int drawOrder() const = 0;
    virtual int drawId() const = 0;
    /// Adds the drawing to `list`.
    virtual void drawWorld(DrawList& list, const WorldView& view) const = 0;

    /// The shown drawables (unordered).
    static const ActiveSet<WorldDrawable>& shown();

protected:
    void showDrawable();
    void hideDrawable();

private:
    int drawableSlot_ = -1;
};

}  // namespace engine
