/*
 * Converts shapes given in canvas units, with y upward from the bottom, into draw list calls in
 * screen pixels, with y downward from the top. The canvas scale and the screen height used for
 * this are read once, at construction. Plain rectangles and sprites go out as rectangles, rounded
 * shapes as fans round a centre, and rings as quads; softShadow and art build on rect and image.
 */
#include "engine/ui/UiDrawList.h"

#include "engine/render/Outline.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/VectorArt.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace engine {

UiDrawList::UiDrawList(DrawList& list, const Canvas& canvas)
    : list_(list),
      canvas_(canvas),
      scale_(canvas.scaleFactor()),
      screenHeight_(static_cast<float>(Screen::height())) {}

void UiDrawList::rect(const Rect& r, Color color, float cornerRadius) {
    Color32 c = Color32::fromColor(color);
    if (c.a == 0 || r.w <= 0.0f || r.h <= 0.0f) return;
    float x = r.x * scale_, w = r.w * scale_, h = r.h * scale_;
    // The upper edge becomes the smaller y: on a screen 1080 high at scale 2, a rectangle at y 100
    // and 50 high starts at 1080 - 300 = 780.
    float y = screenHeight_ - (r.y + r.h) * scale_;
    if (cornerRadius <= 0.0f) {
        list_.rect(x, y, w, h, c);
        return;
    }
    Vec2 outline[kMaxOutline];
    int n = roundedOutline(0.5f * w, 0.5f * h, cornerRadius * scale_, outline);
    Vec2 centre{x + 0.5f * w, y + 0.5f * h};
    // Outline points are offsets from the centre with y upward, hence the minus.
    for (int i = 0; i < n; ++i)
        outline[i] = {centre.x + outline[i].x, centre.y - outline[i].y};
    list_.fan(centre, outline, n, c);
}

void UiDrawList::image(const Rect& r, const Sprite& sprite, Color color, Rect uv) {
    Color32 c = Color32::fromColor(color);
    if (c.a == 0 || r.w <= 0.0f || r.h <= 0.0f) return;
    list_.rect(r.x * scale_, screenHeight_ - (r.y + r.h) * scale_, r.w * scale_, r.h * scale_, c, &sprite,
               uv.x, uv.y, uv.x + uv.w, uv.y + uv.h);
}

void UiDrawList::circle(Vec2 center, float radius, Color color) {
    Color32 c = Color32::fromColor(color);
    if (c.a == 0 || radius <= 0.0f) return;
    Vec2 outline[kCircleSegments];
    int n = ellipseOutline(radius * scale_, radius * scale_, outline);
    Vec2 s{center.x * scale_, screenHeight_ - center.y * scale_};
    for (int i = 0; i < n; ++i)
        outline[i] = {s.x + outline[i].x, s.y - outline[i].y};
    list_.fan(s, outline, n, c);
}

void UiDrawList::gradientRect(const Rect& r, Color top, Color bottom, float cornerRadius) {
    if (r.w <= 0.0f || r.h <= 0.0f || (top.a <= 0.0f && bottom.a <= 0.0f)) return;
    const float x = r.x * scale_, w = r.w * scale_, h = r.h * scale_;
    const float y = screenHeight_ - (r.y + r.h) * scale_;
    Vec2 outline[kMaxOutline];
    Color32 colors[kMaxOutline];
    const int n = roundedOutline(0.5f * w, 0.5f * h, cornerRadius * scale_, outline);
    const Vec2 centre{x + 0.5f * w, y + 0.5f * h};
    for (int i = 0; i < n; ++i) {
        // Taken before the point is moved to screen coordinates below, while y still runs from h/2
        // at the top to -h/2 at the bottom.
        const float t = clamp01(0.5f - outline[i].y / h);  // 0 at the top edge, 1 at the bottom
        colors[i] = Color32::fromColor(lerp(top, bottom, t));
        outline[i] = {centre.x + outline[i].x, centre.y - outline[i].y};
    }
    list_.fan(centre, Color32::fromColor(lerp(top, bottom, 0.5f)), outline, colors, n);
}

void UiDrawList::ring(const Rect& r, float cornerRadius, float thickness, Color color) {
    const Color32 c = Color32::fromColor(color);
    if (c.a == 0 || thickness <= 0.0f || r.w <= 0.0f || r.h <= 0.0f) return;
    const float w = r.w * scale_, h = r.h * scale_, t = thickness * scale_;
    const Vec2 centre{(r.x + 0.5f * r.w) * scale_, screenHeight_ - (r.y + 0.5f * r.h) * scale_};
    Vec2 inner[kMaxOutline], outer[kMaxOutline];
    // Both outlines have the same number of points when both are rounded: the inner corner radius is
    // kept above zero so the two run side by side.
    const float radius = std::max(cornerRadius * scale_, 0.5f);
    // The inner outline is the rectangle's own edge and the band grows outward: 100 by 40 with
    // thickness 4 at scale 1 reaches 108 by 48. Adding the thickness to the radius too keeps the
    // band equally wide round the corners.
    const int n = roundedOutline(0.5f * w, 0.5f * h, radius, inner);
    const int m = roundedOutline(0.5f * w + t, 0.5f * h + t, radius + t, outer);
    // Points are paired by index below, so outlines of different lengths cannot be joined and
    // nothing is drawn.
    if (n != m) return;
    for (int i = 0; i < n; ++i) {
        // Wraps to point 0 after the last, which closes the ring.
        const int j = (i + 1) % n;
        const Vec2 a{centre.x + outer[i].x, centre.y - outer[i].y}, b{centre.x + outer[j].x, centre.y - outer[j].y};
        const Vec2 d{centre.x + inner[j].x, centre.y - inner[j].y}, e{centre.x + inner[i].x, centre.y - inner[i].y};
        DrawVertex q[4] = {{a.x, a.y, c}, {b.x, b.y, c}, {d.x, d.y, c}, {e.x, e.y, c}};
        list_.quad(nullptr, q);
    }
}

void UiDrawList::softShadow(const Rect& r, float cornerRadius, float spread, Color color) {
    if (color.a <= 0.0f || spread <= 0.0f) return;
    // Three widening, fainter layers read as a blur.
    for (int i = 3; i >= 1; --i) {
        // Widest first: spread 12 gives layers 12, 8 and 4 units out, at 0.15, 0.30 and 0.45 of
        // the colour's alpha.
        const float grow = spread * static_cast<float>(i) / 3.0f;
        Color layer = color;
        layer.a *= 0.45f * (1.0f - static_cast<float>(i - 1) / 3.0f);
        rect({r.x - grow, r.y - grow, r.w + 2.0f * grow, r.h + 2.0f * grow}, layer, cornerRadius + grow);
    }
}

void UiDrawList::art(const Rect& r, VectorArt& art, Color color, Rect uv) {
    if (r.w <= 0.0f || r.h <= 0.0f || color.a <= 0.0f) return;
    // The raster is asked for at the size in screen pixels, and nothing is drawn when there is
    // none.
    if (const Sprite* pixels = art.rasterFor({r.w * scale_, r.h * scale_})) image(r, *pixels, color, uv);
}

void UiDrawList::picture(Vec2 upperLeftCanvas, const Sprite& sprite, Color color) {
    Color32 c = Color32::fromColor(color);
    if (c.a == 0) return;
    // Whole pixels keep text sharp.
    float x = std::round(upperLeftCanvas.x * scale_);
    float y = std::round(screenHeight_ - upperLeftCanvas.y * scale_);
    // The sprite's own pixel size is used unscaled, so it must have been made for the current
    // canvas scale, as Text does.
    list_.rect(x, y, static_cast<float>(sprite.width()), static_cast<float>(sprite.height()), c, &sprite);
}

}  // namespace engine
