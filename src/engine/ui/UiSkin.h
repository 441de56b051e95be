#pragma once
// The look of the game's widgets, in one place: raised rounded buttons with a darker lip, a soft
// shadow and a lit top (pressed, they sink into the lip; not interactable, they fade to grey),
// rounded cards with a shadow and a border for panels, and the focus ring that marks the button
// keyboards and pads act on. Widgets ask the skin to draw themselves; its values are in canvas units.
//
// Which widgets take the skin: an Image without a sprite or art on a Button's object is drawn as a
// skinned button in its colour; a Panel with rounded corners as a card; a FocusRing as the ring.
// Plain rectangles (a panel without rounded corners, an image without a button) stay plain, so
// dimmers, fades and fills draw as before.

#include "engine/core/Math.h"

namespace engine {

class UiDrawList;

class UiSkin {
public:
    // Buttons.
    float buttonRadius = 28.0f;  // at most a third of the button's height
    float buttonLip = 9.0f;      // the darker edge under a raised button
    float highlight = 0.18f;     // how much lighter the top of a button's face is
    float outlineWidth = 3.0f;   // the dark edge round buttons
    Color outline{0.02f, 0.03f, 0.06f, 0.75f};
    Color shadow{0.0f, 0.0f, 0.0f, 0.42f};
    float shadowSpread = 9.0f;
    float shadowDrop = 6.0f;  // how far below the button its shadow falls
    // Cards.
    float cardShadowSpread = 26.0f;
    float cardShadowDrop = 12.0f;
    float cardBorder = 3.0f;
    // The focus ring.
    Color focus{1.0f, 0.82f, 0.22f, 1.0f};
    float focusThickness = 7.0f;
    float focusGap = 7.0f;     // between the button and the ring
    float focusPulse = 0.25f;  // the share by which the ring's glow breathes

    /// The skin every widget draws with.
    static UiSkin& current();

    /// A button's corner radius for its rectangle.
    float radiusFor(const Rect& r) const;
    /// A raised button over `r` with its face in `face` (the button's tint already applied).
    void drawButton(UiDrawList& list, const Rect& r, Color face, bool pressed, bool disabled) const;
    /// A card (a panel) over `r` in `color`, corners rounded by `radius`.
    void drawCard(UiDrawList& list, const Rect& r, Color color, float radius) const;
    /// The focus ring round a button's rectangle `r`; `seconds` (real time) makes it breathe.
    void drawFocusRing(UiDrawList& list, const Rect& r, double seconds) const;
};

}  // namespace engine
