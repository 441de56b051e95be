#include "engine/render/TiledRenderer.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

const ComponentType<TiledRenderer> registration("TiledRenderer", [](auto& t) {
    t.field("size", &TiledRenderer::size)
        .field("fill", &TiledRenderer::fill)
        .field("tileSize", &TiledRenderer::tileSize)
        .field("edge", &TiledRenderer::edge)
        .field("edgeHeight", &TiledRenderer::edgeHeight)
        .field("color", &TiledRenderer::color)
        .field("outline", &TiledRenderer::outline)
        .field("outlineWidth", &TiledRenderer::outlineWidth)
        .field("depth", &TiledRenderer::depth)
        .field("depthColor", &TiledRenderer::depthColor)
        .field("depthEndColor", &TiledRenderer::depthEndColor)
        .field("sortingOrder", &TiledRenderer::sortingOrder);
});

// The rectangle's local frame on the screen: its centre, its axes (world units) and the view.
struct Frame {
    Vec2 centre;
    float rotation;
    Vec2 scale;
    const WorldView* view;

    Vec2 screen(Vec2 local) const {
        return view->toScreen(centre + rotate({local.x * scale.x, local.y * scale.y}, rotation));
    }
    // A quad over the local rectangle [x0, x1] x [y0, y1] (y up), corners coloured top and bottom.
    void quad(DrawList& list, const Sprite* texture, float x0, float y0, float x1, float y1, Color32 top,
              Color32 bottom, float u0 = 0.0f, float v0 = 0.0f, float u1 = 1.0f, float v1 = 1.0f) const {
        const Vec2 tl = screen({x0, y1}), tr = screen({x1, y1}), br = screen({x1, y0}), bl = screen({x0, y0});
        DrawVertex c[4] = {{tl.x, tl.y, top, u0, v0},
                           {tr.x, tr.y, top, u1, v0},
                           {br.x, br.y, bottom, u1, v1},
                           {bl.x, bl.y, bottom, u0, v1}};
        list.quad(texture, c);
    }
};

// The local span [lo, hi] of `range` (a local interval) that the screen can see, given the visible
// world rectangle's corners in local coordinates along one axis.
void visibleSpan(float& lo, float& hi, float seenLo, float seenHi) {
    lo = std::max(lo, seenLo);
    hi = std::min(hi, seenHi);
}

}  // namespace

void TiledRenderer::drawWorld(DrawList& list, const WorldView& view) const {
    lastTiles_ = 0;
    const Transform& t = transform();
    const Vec3 s3 = t.lossyScale();
    Frame f{t.position().xy(), t.rotation(), {std::fabs(s3.x), std::fabs(s3.y)}, &view};
    const float hw = 0.5f * size.x, hh = 0.5f * size.y;
    if (hw <= 0.0f || hh <= 0.0f || f.scale.x <= 0.0f || f.scale.y <= 0.0f) return;
    const float reach = std::sqrt(hw * hw + (hh + depth) * (hh + depth)) * std::max(f.scale.x, f.scale.y);
    if (!view.visible(f.centre, reach)) return;

    // The part of the local rectangle the screen sees: the visible world rectangle's corners, taken
    // into local space, bound it.
    const Rect seen = view.worldRect();
    float seenLo[2] = {1e30f, 1e30f}, seenHi[2] = {-1e30f, -1e30f};
    const Vec2 corners[4] = {{seen.x, seen.y},
                             {seen.x + seen.w, seen.y},
                             {seen.x, seen.y + seen.h},
                             {seen.x + seen.w, seen.y + seen.h}};
    for (Vec2 c : corners) {
        const Vec2 local = rotate(c - f.centre, -f.rotation);
        const float lx = local.x / f.scale.x, ly = local.y / f.scale.y;
        seenLo[0] = std::min(seenLo[0], lx), seenHi[0] = std::max(seenHi[0], lx);
        seenLo[1] = std::min(seenLo[1], ly), seenHi[1] = std::max(seenHi[1], ly);
    }

    const Color32 tint = Color32::fromColor(color);
    // Below the bottom: the depth fade, one quad.
    if (depth > 0.0f)
        f.quad(list, nullptr, -hw, -hh - depth, hw, -hh, Color32::fromColor(depthColor),
               Color32::fromColor(depthEndColor));

    // The tiles, from the top-left corner; cut tiles show the matching part of the art.
    const float tw = std::max(tileSize.x, 0.05f), th = std::max(tileSize.y, 0.05f);
    float x0 = -hw, x1 = hw, y0 = -hh, y1 = hh;
    visibleSpan(x0, x1, seenLo[0], seenHi[0]);
    visibleSpan(y0, y1, seenLo[1], seenHi[1]);
    if (fill && x0 < x1 && y0 < y1) {
        const float tilePixels = std::max(tw * f.scale.x, th * f.scale.y) * view.pixelsPerUnit;
        const Vec2 need = fill->aspect() >= tw / th ? Vec2{tilePixels, 0.0f} : Vec2{0.0f, tilePixels};
        if (const Sprite* pixels = fill->rasterFor(need)) {
            // A backing in the depth colour under the tiles, and tiles reaching half a pixel past
            // their neighbours, so rounding on the screen never opens a seam.
            f.quad(list, nullptr, x0, y0, x1, y1, Color32::fromColor(depthColor),
                   Color32::fromColor(depthColor));
            const float bleedX = 0.5f / (view.pixelsPerUnit * f.scale.x),
                        bleedY = 0.5f / (view.pixelsPerUnit * f.scale.y);
            const int firstColumn = static_cast<int>(std::floor((x0 + hw) / tw));
            const int firstRow = static_cast<int>(std::floor((hh - y1) / th));
            for (int row = firstRow;; ++row) {
                const float top = hh - static_cast<float>(row) * th;
                if (top <= y0) break;
                const float bottom = std::max(top - th, -hh);
                for (int column = firstColumn;; ++column) {
                    const float left = -hw + static_cast<float>(column) * tw;
                    if (left >= x1) break;
                    const float right = std::min(left + tw, hw);
                    f.quad(list, pixels, left - bleedX, bottom - bleedY, right + bleedX, top + bleedY, tint,
                           tint, 0.0f, 0.0f, (right - left) / tw, (top - bottom) / th);
                    ++lastTiles_;
                }
            }
        }
    } else if (!fill && tint.a > 0) {
        f.quad(list, nullptr, -hw, -hh, hw, hh, tint, tint);
    }

    // The outline round the sides and the bottom (the edge strip makes the top).
    if (outlineWidth > 0.0f) {
        const Color32 o = Color32::fromColor(outline);
        const float w = outlineWidth;
        f.quad(list, nullptr, -hw, -hh, -hw + w, hh, o, o);
        f.quad(list, nullptr, hw - w, -hh, hw, hh, o, o);
        f.quad(list, nullptr, -hw, -hh, hw, -hh + w, o, o);
        if (!edge) f.quad(list, nullptr, -hw, hh - w, hw, hh, o, o);
    }

    // The edge strip along the top, a quarter of it above the surface.
    if (edge && edgeHeight > 0.0f) {
        const float top = hh + 0.25f * edgeHeight, bottom = top - edgeHeight;
        const float ew = edgeHeight * edge->aspect();  // one piece keeps the art's shape
        float ex0 = -hw, ex1 = hw;
        visibleSpan(ex0, ex1, seenLo[0], seenHi[0]);
        const float piecePixels = edgeHeight * f.scale.y * view.pixelsPerUnit;
        if (const Sprite* pixels = ex0 < ex1 ? edge->rasterFor({0.0f, piecePixels}) : nullptr) {
            const int first = static_cast<int>(std::floor((ex0 + hw) / ew));
            for (int i = first;; ++i) {
                const float left = -hw + static_cast<float>(i) * ew;
                if (left >= ex1) break;
                const float right = std::min(left + ew, hw);
                f.quad(list, pixels, left, bottom, right, top, tint, tint, 0.0f, 0.0f, (right - left) / ew,
                       1.0f);
            }
        }
    }
}

}  // namespace engine
