/*
 * Draws buttons, cards and the focus ring as stacks of translucent shapes, laid from back to
 * front, so the order of the calls decides what covers what. The drawing methods keep nothing
 * between calls and take their sizes from the skin's fields. For buttons and cards every layer's
 * alpha follows that of the caller's colour, so a fading widget fades as a whole.
 */
#include "engine/ui/UiSkin.h"

#include "engine/ui/UiDrawList.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

Color lighter(Color c, float amount) {
    return {c.r + (1.0f - c.r) * amount, c.g + (1.0f - c.g) * amount, c.b + (1.0f - c.b) * amount, c.a};
}
Color darker(Color c, float factor) { return {c.r * factor, c.g * factor, c.b * factor, c.a}; }
Color grey(Color c, float amount) {
    const float g = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    return {lerp(c.r, g, amount), lerp(c.g, g, amount), lerp(c.b, g, amount), c.a};
}
Color withAlpha(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

}  // namespace

UiSkin& UiSkin::current() {
    static UiSkin skin;
    return skin;
}

// With the default 28, a button 200 by 60 gets 20, a third of its shorter side; from 84 units up
// the full 28 applies.
float UiSkin::radiusFor(const Rect& r) const { return std::min(buttonRadius, std::min(r.w, r.h) / 3.0f); }

void UiSkin::drawButton(UiDrawList& list, const Rect& r, Color face, bool pressed, bool disabled) const {
    if (r.w <= 0.0f || r.h <= 0.0f || face.a <= 0.0f) return;
    if (disabled) face = grey(face, 0.65f);
    const float radius = radiusFor(r);
    const float lip = std::min(buttonLip, r.h * 0.12f);
    // Raised, the face stands on its lip; pressed, it sinks most of the way into it.
    const float rise = pressed ? lip * 0.3f : lip;
    // Both rectangles end at the same upper edge, and the body's foot stays at r.y. With height
    // 100 and lip 9, a raised face spans 9 to 100; pressed, rise is 2.7 and it spans 2.7 to 93.7.
    const Rect body{r.x, r.y, r.w, r.h - lip + rise};
    const Rect top{r.x, r.y + rise, r.w, r.h - lip};
    if (!pressed && !disabled)
        list.softShadow({r.x, r.y - shadowDrop, r.w, r.h}, radius, shadowSpread, withAlpha(shadow, face.a));
    list.ring(body, radius, outlineWidth, withAlpha(outline, face.a));
    list.rect(body, darker(face, 0.62f), radius);
    list.gradientRect(top, lighter(face, highlight), face, radius);
    // A thin shine along the top edge.
    const float inset = radius * 0.6f;
    if (top.w > 2.0f * inset && top.h > 12.0f)
        list.rect({top.x + inset, top.y + top.h - 9.0f, top.w - 2.0f * inset, 4.0f},
                  Color{1.0f, 1.0f, 1.0f, 0.22f * face.a}, 2.0f);
}

void UiSkin::drawCard(UiDrawList& list, const Rect& r, Color color, float radius) const {
    if (r.w <= 0.0f || r.h <= 0.0f || color.a <= 0.0f) return;
    list.softShadow({r.x, r.y - cardShadowDrop, r.w, r.h}, radius, cardShadowSpread,
                    withAlpha(shadow, std::min(1.0f, color.a * 1.2f)));
    list.ring(r, radius, 2.0f, withAlpha(outline, color.a));
    list.gradientRect(r, lighter(color, 0.07f), darker(color, 0.9f), radius);
    // A light border just inside the edge catches the light like a bevel.
    const float b = cardBorder;
    // The size check keeps the inner rectangle wider and higher than 2b. The ring grows outwards
    // by 0.8b from an inset of b, so it stays within the card.
    if (r.w > 4.0f * b && r.h > 4.0f * b)
        list.ring({r.x + b, r.y + b, r.w - 2.0f * b, r.h - 2.0f * b}, std::max(radius - b, 1.0f), b * 0.8f,
                  withAlpha(lighter(color, 0.35f), 0.45f * color.a));
}

void UiSkin::drawFocusRing(UiDrawList& list, const Rect& r, double seconds) const {
    const float radius = radiusFor(r) + focusGap;
    const Rect around{r.x - focusGap, r.y - focusGap, r.w + 2.0f * focusGap, r.h + 2.0f * focusGap};
    const float breathe = 0.5f + 0.5f * static_cast<float>(std::sin(seconds * 2.0 * kPi * 1.2));
    // A glow outside, a dark edge that shows on light buttons, the bright ring itself.
    // The glow: bands of fading colour outside the ring only, never over the button.
    const float glow = 9.0f + 6.0f * breathe;
    // The bands abut: with glow 12 and thickness 7 they start 7, 11 and 15 units out, each 4 wide,
    // at full, two thirds and one third strength.
    for (int i = 0; i < 3; ++i) {
        const float from = focusThickness + glow * static_cast<float>(i) / 3.0f;
        const Rect band{around.x - from, around.y - from, around.w + 2.0f * from, around.h + 2.0f * from};
        list.ring(band, radius + from, glow / 3.0f,
                  withAlpha(focus, (0.3f + focusPulse * breathe) * (1.0f - static_cast<float>(i) / 3.0f)));
    }
    // Drawn 3 units wider than the bright ring that follows, so only that outer rim stays dark.
    list.ring(around, radius, focusThickness + 3.0f, Color{0.02f, 0.03f, 0.06f, 0.8f});
    list.ring(around, radius, focusThickness, focus);
    list.ring({around.x + focusThickness * 0.3f, around.y + focusThickness * 0.3f,
               around.w - focusThickness * 0.6f, around.h - focusThickness * 0.6f},
              radius, focusThickness * 0.3f, Color{1.0f, 1.0f, 1.0f, 0.55f});
}

}  // namespace engine
