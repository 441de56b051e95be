#pragma once
// The drawing calls of UI widgets, in canvas units (lower-left origin), turned into the screen
// pixels of the frame's draw list (Renderer.h). A canvas makes one for its widgets as it draws.
// Widgets draw only through it, so they never deal with screen pixels or batches.

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

class Canvas;
class Sprite;
class VectorArt;

class UiDrawList {
public:
    UiDrawList(DrawList& list, const Canvas& canvas);

    const Canvas& canvas() const { return canvas_; }
    /// Screen pixels per canvas unit.
    float scale() const { return scale_; }
    /// A filled rectangle (rounded when `cornerRadius` > 0, canvas units).
    void rect(const Rect& r, Color color, float cornerRadius = 0.0f);
    /// A sprite over a rectangle; `uv` picks the part of the sprite (0..1, v downwards from the top).
    void image(const Rect& r, const Sprite& sprite, Color color, Rect uv = {0.0f, 0.0f, 1.0f, 1.0f});
    /// A filled circle.
    void circle(Vec2 center, float radius, Color color);
    /// A rounded rectangle shaded from `top` at its upper edge to `bottom` at its lower edge.
    void gradientRect(const Rect& r, Color top, Color bottom, float cornerRadius);
    /// A band of `thickness` canvas units round the outside of a rounded rectangle (a ring, a border).
    void ring(const Rect& r, float cornerRadius, float thickness, Color color);
    /// A soft shadow under a rounded rectangle: `spread` canvas units of fading `color` round it.
    void softShadow(const Rect& r, float cornerRadius, float spread, Color color);
    /// SVG art over a rectangle, made at the rectangle's size on the screen; `uv` as for image().
    void art(const Rect& r, VectorArt& art, Color color, Rect uv = {0.0f, 0.0f, 1.0f, 1.0f});
    /// A picture already in screen pixels (text), with its upper-left corner at a canvas point.
    void picture(Vec2 upperLeftCanvas, const Sprite& sprite, Color color);

private:
    DrawList& list_;
    const Canvas& canvas_;
    float scale_;
    float screenHeight_;
};

}  // namespace engine
