#include "engine/ui/UiDrawList.h"

#include "engine/render/Outline.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"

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
    float y = screenHeight_ - (r.y + r.h) * scale_;
    if (cornerRadius <= 0.0f) {
        list_.rect(x, y, w, h, c);
        return;
    }
    Vec2 outline[kMaxOutline];
    int n = roundedOutline(0.5f * w, 0.5f * h, cornerRadius * scale_, outline);
    Vec2 centre{x + 0.5f * w, y + 0.5f * h};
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

void UiDrawList::picture(Vec2 upperLeftCanvas, const Sprite& sprite, Color color) {
    Color32 c = Color32::fromColor(color);
    if (c.a == 0) return;
    // Whole pixels keep text sharp.
    float x = std::round(upperLeftCanvas.x * scale_);
    float y = std::round(screenHeight_ - upperLeftCanvas.y * scale_);
    list_.rect(x, y, static_cast<float>(sprite.width()), static_cast<float>(sprite.height()), c, &sprite);
}

}  // namespace engine
