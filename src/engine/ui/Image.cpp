/*
 * Draws a sprite, vector art or plain rectangle, in that order of preference, after fitting the
 * rectangle to the picture's shape and cutting it to fillAmount.
 */
#include "engine/ui/Image.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSkin.h"
#include "engine/core/SceneObject.h"

#include <algorithm>

namespace engine {

namespace {
const ComponentType<Image> registration("Image", [](auto& t) {
    t.template inherits<Widget>()
        .field("sprite", &Image::sprite)
        .field("art", &Image::art)
        .field("cornerRadius", &Image::cornerRadius)
        .field("fillAmount", &Image::fillAmount)
        .field("preserveAspect", &Image::preserveAspect);
});
}  // namespace

void Image::draw(UiDrawList& list) const {
    float fill = clamp01(fillAmount);
    if (fill <= 0.0f) return;
    Rect r = canvasRect();
    // A bare image beside a Button leaves its look to the skin and returns before the fill is
    // applied, so a partial fill does not shorten it.
    if (!sprite && !art)
        if (const Button* button = object().getComponent<Button>()) {
            UiSkin::current().drawButton(list, r, drawColor(), button->pressed(), !button->interactable);
            return;
        }
    const bool shaped = sprite || art;
    if (shaped && preserveAspect && r.h > 0.0f) {
        float aspect = sprite ? static_cast<float>(sprite->width()) / static_cast<float>(std::max(sprite->height(), 1))
                              : art->aspect();
        // Too wide, so narrow and centre it: a square sprite in 200 x 100 becomes 100 wide, moved
        // right by 50.
        if (r.w / r.h > aspect) {
            float w = r.h * aspect;
            r.x += (r.w - w) * 0.5f;
            r.w = w;
        } else {
            float h = r.w / aspect;
            r.y += (r.h - h) * 0.5f;
            r.h = h;
        }
    }
    // Cut after fitting, and the source is cut by the same fraction, so the picture is cropped
    // rather than squeezed.
    r.w *= fill;
    if (sprite)
        list.image(r, *sprite, drawColor(), {0.0f, 0.0f, fill, 1.0f});
    else if (art)
        list.art(r, *art, drawColor(), {0.0f, 0.0f, fill, 1.0f});
    else
        list.rect(r, drawColor(), std::min(cornerRadius, std::min(r.w, r.h) * 0.5f));
}

}  // namespace engine
