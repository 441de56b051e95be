#include "engine/ui/Image.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

namespace {
const ComponentType<Image> registration("Image", [](auto& t) {
    t.template inherits<Widget>()
        .field("sprite", &Image::sprite)
        .field("fillAmount", &Image::fillAmount)
        .field("preserveAspect", &Image::preserveAspect);
});
}  // namespace

void Image::draw(UiDrawList& list) const {
    float fill = clamp01(fillAmount);
    if (fill <= 0.0f) return;
    Rect r = canvasRect();
    if (sprite && preserveAspect && sprite->height() > 0 && r.h > 0.0f) {
        float aspect = static_cast<float>(sprite->width()) / static_cast<float>(sprite->height());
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
    r.w *= fill;
    if (sprite)
        list.image(r, *sprite, drawColor(), {0.0f, 0.0f, fill, 1.0f});
    else
        list.rect(r, drawColor());
}

}  // namespace engine
