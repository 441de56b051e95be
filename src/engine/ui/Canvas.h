#pragma once
// A screen-space canvas: the root of a tree of UI widgets, drawn over the world.
//
// Canvas units are reference pixels: the canvas is laid out as if the screen were about
// `referenceResolution` (1920 x 1080, landscape) and scaled to the real screen by
// scaleFactor() = (w / refW)^widthWeight * (h / refH)^(1 - widthWeight); the canvas then measures
// screen size / scaleFactor() units, so anchored widgets keep their place on any window shape.
// Canvas coordinates have their origin at the lower-left corner with y upwards; screen pixels
// (Screen.h) have theirs at the upper-left with y downwards.
//
// Canvases are drawn after the world sprites (as the renderer's overlays, Overlay.h), in ascending
// `sortingOrder` (equal orders: the earlier created first); taps go to the top-most canvas first.

#include "engine/core/ActiveSet.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Overlay.h"
#include "engine/ui/RectTransform.h"

#include <cstdint>
#include <vector>

namespace engine {

class Widget;

class Canvas : public Component, public Overlay {
public:
    Vec2 referenceResolution{1920.0f, 1080.0f};
    float widthWeight = 0.5f;  // 0: scale with the screen height only, 1: with the width only
    int sortingOrder = 0;      // larger draws later (on top) and is hit first

    ~Canvas() override;

    /// Screen pixels per canvas unit (> 0).
    float scaleFactor() const;
    /// The canvas size in canvas units.
    Vec2 size() const;
    Rect rect() const { return {0.0f, 0.0f, size().x, size().y}; }
    /// Screen pixels from the upper-left corner to canvas units (lower-left origin), and back.
    Vec2 screenToCanvas(Vec2 screen) const;
    Vec2 canvasToScreen(Vec2 canvasPoint) const;

    /// Appends the shown widgets of this canvas in draw order (bottom first). `out` is not cleared.
    void collectWidgets(std::vector<Widget*>& out) const;

    /// Every shown canvas sorted for drawing (bottom first), into `out` (cleared first).
    static void sortedCanvases(std::vector<Canvas*>& out);
    /// The top-most shown widget that accepts taps at a screen point, or nullptr.
    static Widget* hitTest(Vec2 screen);

    void onEnable() override;
    void onDisable() override;
    static const ActiveSet<Canvas>& active();

    // ---- Overlay: the renderer draws the shown canvases over the world ----
    int overlayOrder() const override { return sortingOrder; }
    int overlayId() const override { return instanceId(); }
    /// Draws the shown widgets in draw order; counts them and the text pictures they re-made.
    void drawOverlay(DrawList& list, RenderStats& stats) const override;

private:
    int activeSlot_ = -1;
    struct ScaleMemo {
        int width = -1, height = -1;
        Vec2 reference;
        float weight = -1.0f;
        float scale = 1.0f;
    };
    mutable ScaleMemo memo_;
};

/// Presses, drags and releases of pointers on the widgets. The display feeds the mouse (pointer 0)
/// and touches (their finger ids + 1) into it; scripted runs call it directly to tap.
class UiPointer {
public:
    /// At most this many pointers held at once; further presses are ignored.
    static constexpr int kMaxPointers = 16;

    /// A press at a screen point. Returns the widget that took it (after passing it up to a pointer
    /// handler), or nullptr when no widget was hit. A swallowed tap returns the widget that
    /// swallowed it.
    static Widget* down(int pointerId, Vec2 screen);
    static void drag(int pointerId, Vec2 screen);
    static void up(int pointerId, Vec2 screen);
    /// A press and release at the same point (a scripted tap). Returns what down() returned.
    static Widget* tap(Vec2 screen, int pointerId = 1000);
    /// Ends every held press without a click (focus lost, scene unloaded).
    static void cancelAll();
    /// True when the pointer's press was taken by a widget (so it is not a tap on the world).
    static bool isOverWidget(int pointerId);
    /// The pointer id of a touch: finger ids are 64-bit, touches count from 1 (0 is the mouse).
    static int fingerPointer(std::int64_t fingerId);
};

}  // namespace engine
