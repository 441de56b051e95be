#include "engine/render/Backdrop.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
const ComponentType<Backdrop> registration("Backdrop", [](auto& t) {
    t.field("art", &Backdrop::art)
        .field("parallax", &Backdrop::parallax)
        .field("slack", &Backdrop::slack)
        .field("anchor", &Backdrop::anchor)
        .field("color", &Backdrop::color)
        .field("sortingOrder", &Backdrop::sortingOrder);
});
}  // namespace

Rect Backdrop::placement(const WorldView& view) const {
    const float screenW = 2.0f * view.halfW, screenH = 2.0f * view.halfH;
    const float aspect = art ? art->aspect() : screenW / screenH;
    const float grow = 1.0f + std::max(slack, 0.0f);
    // Cover: the smallest size of the art's shape that fills the screen, then the slack.
    float w = screenW, h = screenW / aspect;
    if (h < screenH) {
        h = screenH;
        w = screenH * aspect;
    }
    w *= grow;
    h *= grow;
    // The anchor point of the art sits on the same point of the screen; what overflows is cut.
    const Vec2 a{clamp01(anchor.x), clamp01(anchor.y)};
    float x = a.x * (screenW - w);
    float y = (1.0f - a.y) * (screenH - h);
    // Parallax: a share of the camera's travel from the layer's object, within the overflow.
    const Vec2 travel = (transform().position().xy() - view.eye) * (clamp01(parallax) * view.pixelsPerUnit);
    x = std::clamp(x + travel.x, screenW - w, 0.0f);
    y = std::clamp(y - travel.y, screenH - h, 0.0f);
    return {x, y, w, h};
}

void Backdrop::drawWorld(DrawList& list, const WorldView& view) const {
    if (!art) return;
    const Color32 tint = Color32::fromColor(color);
    if (tint.a == 0) return;
    const Rect r = placement(view);
    const Sprite* pixels = art->rasterFor({r.w, r.h});
    if (!pixels) return;
    list.rect(r.x, r.y, r.w, r.h, tint, pixels);
}

}  // namespace engine
