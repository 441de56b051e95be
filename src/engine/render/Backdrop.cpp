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

void Backdrop::findClearTiles(const Sprite& pixels) const {
    mapped_ = &pixels;
    columns_ = (pixels.width() + kTile - 1) / kTile;
    rows_ = (pixels.height() + kTile - 1) / kTile;
    filled_.assign(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), 0);
    const auto& p = pixels.pixels();
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x)
            if (p[static_cast<std::size_t>(y) * pixels.width() + x].a != 0)
                filled_[static_cast<std::size_t>(y / kTile) * columns_ + x / kTile] = 1;
}

void Backdrop::drawWorld(DrawList& list, const WorldView& view) const {
    lastQuads_ = 0;
    if (!art) return;
    const Color32 tint = Color32::fromColor(color);
    if (tint.a == 0) return;
    const Rect r = placement(view);
    // Made at the size it covers and put down pixel for pixel: no stretching in any renderer.
    const Sprite* pixels = art->rasterExact(static_cast<int>(std::ceil(r.w)));
    if (!pixels) return;
    if (pixels != mapped_) findClearTiles(*pixels);  // once per picture (a resize)
    // Each row of squares as runs of squares where something shows; the clear ones cost nothing.
    const float x0 = std::floor(r.x), y0 = std::floor(r.y);
    const float pw = static_cast<float>(pixels->width()), ph = static_cast<float>(pixels->height());
    for (int row = 0; row < rows_; ++row) {
        const float top = static_cast<float>(row * kTile), bottom = std::min(ph, top + kTile);
        if (y0 + bottom < 0.0f || y0 + top > 2.0f * view.halfH) continue;
        for (int column = 0; column < columns_;) {
            if (!filled_[static_cast<std::size_t>(row) * columns_ + column]) {
                ++column;
                continue;
            }
            const int start = column;
            while (column < columns_ && filled_[static_cast<std::size_t>(row) * columns_ + column])
                ++column;
            const float left = static_cast<float>(start * kTile), right = std::min(pw, static_cast<float>(column * kTile));
            list.rect(x0 + left, y0 + top, right - left, bottom - top, tint, pixels, left / pw, top / ph, right / pw,
                      bottom / ph);
            ++lastQuads_;
        }
    }
}

}  // namespace engine
