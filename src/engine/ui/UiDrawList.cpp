#include "engine/ui/UiDrawList.h"

#include "engine/render/Outline.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/VectorArt.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Points per quarter circle of a rounded corner of `radius` pixels: a small corner needs few.
int cornerSteps(float radius) { return radius < 6.0f ? 2 : (radius < 16.0f ? 3 : (radius < 40.0f ? 4 : 6)); }

// The quarter circles' points for 2, 3, 4 and 6 steps (cos, sin of i/steps of 90 degrees), worked out once.
struct QuarterCircles {
    Vec2 points[7][7];  // [steps][i]
    QuarterCircles() {
        for (int steps : {2, 3, 4, 6})
            for (int i = 0; i <= steps; ++i) {
                const float a = 0.5f * kPi * static_cast<float>(i) / static_cast<float>(steps);
                points[steps][i] = {std::cos(a), std::sin(a)};
            }
    }
};
const QuarterCircles kQuarter;

// The point `i` of `steps` on the quarter that starts at `corner` * 90 degrees.
Vec2 quarterPoint(int corner, int steps, int i) {
    const Vec2 p = kQuarter.points[steps][i];
    switch (corner & 3) {
        case 0: return p;
        case 1: return {-p.y, p.x};
        case 2: return {-p.x, -p.y};
        default: return {p.y, -p.x};
    }
}

// The outline of a rounded rectangle (half size hw x hh about `centre`, screen pixels, corner
// radius `radius`), `steps` segments per corner, counter-clockwise from the right edge.
int outlineOf(Vec2 centre, float hw, float hh, float radius, int steps, Vec2* out) {
    radius = std::min({radius, hw, hh});
    const Vec2 corners[4] = {{hw - radius, -(hh - radius)}, {-(hw - radius), -(hh - radius)},
                             {-(hw - radius), hh - radius},  {hw - radius, hh - radius}};
    int n = 0;
    for (int c = 0; c < 4; ++c)
        for (int i = 0; i <= steps; ++i) {
            const Vec2 u = quarterPoint(c, steps, i);
            out[n++] = {centre.x + corners[c].x + radius * u.x, centre.y + corners[c].y - radius * u.y};
        }
    return n;
}

}  // namespace

UiDrawList::UiDrawList(DrawList& list, const Canvas& canvas)
    : list_(list),
      canvas_(canvas),
      scale_(canvas.scaleFactor()),
      screenHeight_(static_cast<float>(Screen::height())) {}

// A rounded rectangle as axis-aligned pieces (the middle and the side strips) and four corner fans:
// the pieces are plain rectangles, which every renderer fills fastest.
void UiDrawList::rect(const Rect& r, Color color, float cornerRadius) {
    Color32 c = Color32::fromColor(color);
    if (c.a == 0 || r.w <= 0.0f || r.h <= 0.0f) return;
    float x = r.x * scale_, w = r.w * scale_, h = r.h * scale_;
    float y = screenHeight_ - (r.y + r.h) * scale_;
    if (cornerRadius <= 0.0f) {
        list_.rect(x, y, w, h, c);
        return;
    }
    // The pieces meet on whole pixels, so no seam opens between them.
    const float x1 = std::round(x + w), y1 = std::round(y + h);
    x = std::round(x);
    y = std::round(y);
    w = x1 - x;
    h = y1 - y;
    const float radius = std::round(std::min({cornerRadius * scale_, 0.5f * w, 0.5f * h}));
    if (radius < 1.0f) {
        list_.rect(x, y, w, h, c);
        return;
    }
    list_.rect(x + radius, y, w - 2.0f * radius, h, c);
    list_.rect(x, y + radius, radius, h - 2.0f * radius, c);
    list_.rect(x + w - radius, y + radius, radius, h - 2.0f * radius, c);
    roundedCorners(x, y, w, h, radius, c, c);
}

void UiDrawList::roundedCorners(float x, float y, float w, float h, float radius, Color32 top, Color32 bottom) {
    const Vec2 tl{x + radius, y + radius}, tr{x + w - radius, y + radius};
    const Vec2 br{x + w - radius, y + h - radius}, bl{x + radius, y + h - radius};
    const int steps = cornerSteps(radius);
    auto corner = [&](Vec2 centre, float from, Color32 c) {
        // A fan about the corner's centre over its arc (the two straight sides are the pieces').
        Vec2 points[8];
        points[0] = centre;
        const int quarter = static_cast<int>(from / 90.0f + 0.5f);
        for (int i = 0; i <= steps; ++i) {
            const Vec2 u = quarterPoint(quarter, steps, i);
            points[i + 1] = {centre.x + radius * u.x, centre.y - radius * u.y};
        }
        list_.fan(centre, points, steps + 2, c);
    };
    corner(tr, 0.0f, top);
    corner(tl, 90.0f, top);
    corner(bl, 180.0f, bottom);
    corner(br, 270.0f, bottom);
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
    // Whole pixels throughout, so bands and pieces meet without seams.
    const float x = std::round(r.x * scale_), y = std::round(screenHeight_ - (r.y + r.h) * scale_);
    const float w = std::round((r.x + r.w) * scale_) - x, h = std::round(screenHeight_ - r.y * scale_) - y;
    if (w <= 0.0f || h <= 0.0f) return;
    const float radius = std::round(std::min({cornerRadius * scale_, 0.5f * w, 0.5f * h}));
    // Bands of one colour each, top to bottom: plain rectangles, the fastest to fill; a few
    // pixels each, so the steps do not show.
    const int bands = std::clamp(static_cast<int>(h / 6.0f), 2, 12);
    for (int i = 0; i < bands; ++i) {
        const float y0 = y + std::round(h * static_cast<float>(i) / static_cast<float>(bands));
        const float step = y + std::round(h * static_cast<float>(i + 1) / static_cast<float>(bands)) - y0;
        const Color32 c = Color32::fromColor(lerp(top, bottom, (static_cast<float>(i) + 0.5f) / bands));
        // Inside the corners' rows the band is narrower by the radius on each side; the corners fill the rest.
        const float inTop = std::max(0.0f, y + radius - y0), inBottom = std::max(0.0f, y0 + step - (y + h - radius));
        if (inTop <= 0.0f && inBottom <= 0.0f) {
            list_.rect(x, y0, w, step, c);
            continue;
        }
        const float cut0 = std::max(y0, y + radius), cut1 = std::min(y0 + step, y + h - radius);
        list_.rect(x + radius, y0, w - 2.0f * radius, step, c);
        if (cut1 > cut0) {
            list_.rect(x, cut0, radius, cut1 - cut0, c);
            list_.rect(x + w - radius, cut0, radius, cut1 - cut0, c);
        }
    }
    if (radius >= 1.0f)
        roundedCorners(x, y, w, h, radius, Color32::fromColor(lerp(top, bottom, radius / h * 0.5f)),
                       Color32::fromColor(lerp(top, bottom, 1.0f - radius / h * 0.5f)));
}

void UiDrawList::ring(const Rect& r, float cornerRadius, float thickness, Color color) {
    ring(r, cornerRadius, thickness, color, color);
}

void UiDrawList::ring(const Rect& r, float cornerRadius, float thickness, Color inner, Color outer) {
    const Color32 ci = Color32::fromColor(inner), co = Color32::fromColor(outer);
    if ((ci.a == 0 && co.a == 0) || thickness <= 0.0f || r.w <= 0.0f || r.h <= 0.0f) return;
    const float hw = 0.5f * r.w * scale_, hh = 0.5f * r.h * scale_, t = thickness * scale_;
    const Vec2 centre{(r.x + 0.5f * r.w) * scale_, screenHeight_ - (r.y + 0.5f * r.h) * scale_};
    // Both outlines keep the same number of points: the inner corner radius stays above zero.
    const float radius = std::clamp(cornerRadius * scale_, 0.5f, std::min(hw, hh));
    const int steps = cornerSteps(radius + t);
    Vec2 in[4 * 7], out[4 * 7];
    const int n = outlineOf(centre, hw, hh, radius, steps, in);
    outlineOf(centre, hw + t, hh + t, radius + t, steps, out);
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        DrawVertex q[4] = {{out[i].x, out[i].y, co}, {out[j].x, out[j].y, co}, {in[j].x, in[j].y, ci}, {in[i].x, in[i].y, ci}};
        list_.quad(nullptr, q);
    }
}

void UiDrawList::softShadow(const Rect& r, float cornerRadius, float spread, float drop, Color color) {
    if (color.a <= 0.0f || spread <= 0.0f) return;
    // The fallen shape shows below the shape by `drop` (its rounded lower part), and a band round it
    // fading to nothing reads as a blur; only edges are drawn, so the cost follows the outline.
    const Rect fallen{r.x, r.y - drop, r.w, r.h};
    if (drop > 0.0f) rect({fallen.x, fallen.y, fallen.w, std::min(fallen.h, drop + cornerRadius)}, color, cornerRadius);
    Color clear = color;
    clear.a = 0.0f;
    ring(fallen, cornerRadius, spread, color, clear);
}

void UiDrawList::art(const Rect& r, VectorArt& art, Color color, Rect uv) {
    if (r.w <= 0.0f || r.h <= 0.0f || color.a <= 0.0f) return;
    if (const Sprite* pixels = art.rasterFor({r.w * scale_, r.h * scale_})) image(r, *pixels, color, uv);
}

void UiDrawList::picture(Vec2 upperLeftCanvas, const Sprite& sprite, Color color) {
    Color32 c = Color32::fromColor(color);
    if (c.a == 0) return;
    // Whole pixels keep text sharp.
    float x = std::round(upperLeftCanvas.x * scale_);
    float y = std::round(screenHeight_ - upperLeftCanvas.y * scale_);
    list_.rect(x, y, static_cast<float>(sprite.width()), static_cast<float>(sprite.height()), c, &sprite);
}

}  // namespace engine
