#pragma once
// An image widget: `sprite` stretched over its rectangle and tinted by `color` (alpha included),
// SVG `art` made at the rectangle's size on the screen (icons), or a plain rectangle of `color`
// (rounded by `cornerRadius`) without either. `fillAmount` (0..1) shows only the left part of it, cut
// horizontally (a health bar at 0.3 shows its left 30 percent). A plain image on a Button's object is
// drawn as the skin's button (UiSkin.h): raised, pressed or greyed out as the button is.

#include "engine/render/Sprite.h"
#include "engine/render/VectorArt.h"
#include "engine/ui/Widget.h"

namespace engine {

class Image : public Widget {
public:
    SpritePtr sprite;             // nullptr: the art, else a plain rectangle
    ArtPtr art;                   // SVG art (icons), when no sprite is set
    float cornerRadius = 0.0f;    // canvas units, plain rectangles only
    float fillAmount = 1.0f;      // clamped to 0..1 when drawn
    bool preserveAspect = false;  // fit the sprite inside the rectangle keeping its shape

    void setFillAmount(float amount) { fillAmount = clamp01(amount); }

    void draw(UiDrawList& list) const override;
};

}  // namespace engine
