#pragma once
// Draws its object in the world: a procedural shape (box, rounded box, circle, capsule) of `size`
// world units, SVG art (`art`, drawn over `size`, rasterised at the size it has on the screen), or
// an image (`sprite`, at its own size: pixels / pixels per unit). `color` tints art and images
// (white keeps their own colours; art drawn in white and greys takes the tint as its colour). Drawn
// with the object's position, rotation and scale, in ascending sorting order (equal orders: the
// earlier created first), and only while its object is shown and it is enabled.

#include "engine/core/ActiveSet.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/render/VectorArt.h"

namespace engine {

enum class SpriteShape { Box, RoundedBox, Circle, Capsule };

class SpriteRenderer : public Component {
public:
    SpriteShape shape = SpriteShape::Box;
    Vec2 size{1.0f, 1.0f};       // world units of a shape or the art at scale 1 (ignored with a sprite)
    float cornerRadius = 0.15f;  // world units, rounded boxes only
    ArtPtr art;                  // SVG art drawn over `size` instead of the shape
    SpritePtr sprite;            // an image drawn instead of the shape (and the art)
    Color color;                 // multiplies the image or fills the shape
    int sortingOrder = 0;        // larger draws later (on top)
    bool flipX = false;
    bool flipY = false;

    ~SpriteRenderer() override;

    Color32 color32() const { return Color32::fromColor(color); }
    void setColor32(Color32 c) { color = c.toColor(); }
    /// Size in world units at scale 1 (the sprite's size, or `size` for a shape).
    Vec2 boundsSize() const { return sprite ? sprite->worldSize() : size; }

    void onEnable() override;
    void onDisable() override;

    /// The enabled renderers of shown objects (for the display).
    static const ActiveSet<SpriteRenderer>& active();

private:
    int activeSlot_ = -1;
};

}  // namespace engine
