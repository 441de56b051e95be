#pragma once
// An image widget: `sprite` stretched over its rectangle and tinted by `color` (alpha included),
// or a plain rectangle of `color` without a sprite. `fillAmount` (0..1) shows only the left part of
// it, cut horizontally (a health bar at 0.3 shows its left 30 percent).

#include "engine/render/Sprite.h"
#include "engine/ui/Widget.h"

namespace engine {

class Image : public Widget {
public:
    SpritePtr sprite;             // nullptr: a plain rectangle
    float fillAmount = 1.0f;      // clamped to 0..1 when drawn
    bool preserveAspect = false;  // fit the sprite inside the rectangle keeping its shape

    void setFillAmount(float amount) { fillAmount = clamp01(amount); }

    void draw(UiDrawList& list) const override;
};

}  // namespace engine
