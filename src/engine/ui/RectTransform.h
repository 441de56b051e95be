#pragma once
// The rectangle of a UI widget, in canvas units (reference pixels of the canvas; x to the right,
// y upwards, origin at the lower-left corner of the parent's rectangle).
//
// The anchors are fractions of the parent's rectangle: with anchorMin == anchorMax the widget
// keeps its `size` and sits at a fixed point of its parent; with anchorMin (0, 0) and anchorMax
// (1, 1) it stretches with its parent (`size` is then added to the stretched span, so (0, 0)
// fills the parent exactly). The object's local position (x, y) moves the pivot away from the
// anchor point, in canvas units, and its local scale scales the rectangle about the pivot (tweens
// and keyframe animations use the transform). Rotation is not used by widgets.
//
// The parent rectangle is the one of the nearest parent object with a RectTransform, or the whole
// canvas for the canvas's direct children.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Canvas;

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};  // lower-left anchor, fraction of the parent rectangle
    Vec2 anchorMax{0.5f, 0.5f};  // upper-right anchor
    Vec2 pivot{0.5f, 0.5f};      // the point of this rectangle that the position places (0..1)
    Vec2 size{100.0f, 100.0f};   // canvas units, added to the span between the anchors

    /// Sets both anchors to stretch over the whole parent with no margin.
    void stretchToParent();

    /// The canvas this widget lies under (the nearest Canvas among its parents), or nullptr.
    Canvas* canvas() const;
    /// The rectangle in canvas units (lower-left origin of the canvas), scale applied.
    Rect canvasRect() const;
    /// The scale its contents are drawn at: the local scales of its parents and itself multiplied.
    Vec2 canvasScale() const;
    /// The rectangle in screen pixels, lower-left corner `x, y` with y measured upwards from the
    /// bottom of the screen.
    Rect screenRectFromBottom() const;
    /// The centre in screen pixels from the upper-left corner (where a scripted tap lands).
    Vec2 screenCenter() const;
};

/// The rectangle of `object`'s widget in canvas units (its RectTransform, or the parent's for an
/// object without one).
Rect canvasRectOf(const SceneObject& object);

}  // namespace engine
