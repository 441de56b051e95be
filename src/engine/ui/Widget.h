#pragma once
// The base of every UI widget (Text, Image, Button, Slider, Panel, Blocker, and widgets of other
// modules such as on-screen joysticks). A widget is a component on a scene object under a Canvas;
// its rectangle comes from the RectTransform on the same object (Widget adds one when missing).
//
// Drawing: the canvas draws its widgets parent before child, siblings in order (later on top),
// and the widgets of one object in the order they were added. A widget is drawn and hit only while
// it is enabled and its object shown.
//
// Taps: a press goes to the top-most widget (the last drawn) whose rectangle contains the point and
// whose `acceptsTaps` is set. From there it is handed to the nearest widget that handles pointers
// (handlesPointer(): buttons, sliders, joysticks), looking at the widgets of that object first and
// then up its parents; if none handles it, the tap is swallowed (a panel or a blocker over a button
// stops the button from being pressed). The widget that took a press then receives the drags and
// the release of that pointer, even outside its rectangle. A button pressed inside a scroll list and
// dragged away gives its press to the list (no click), which then scrolls.

#include "engine/core/ActiveSet.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Canvas;
class UiDrawList;

/// A pointer (mouse button or finger) as widgets see it.
struct PointerEvent {
    int pointerId = 0;    // 0 = the mouse; touches and scripted taps use their own ids
    Vec2 screen;          // pixels from the upper-left corner of the screen
    Vec2 canvasPosition;  // canvas units (lower-left origin) of the canvas of the receiving widget
};

class Widget : public Component {
public:
    Color color{1.0f, 1.0f, 1.0f, 1.0f};  // the widget's colour (tints an image, colours a text)
    bool acceptsTaps = true;              // takes part in hit-testing

    ~Widget() override;

    Color32 color32() const { return Color32::fromColor(color); }
    void setColor32(Color32 c) { color = c.toColor(); }

    RectTransform& rectTransform() const;
    /// The canvas this widget lies under, or nullptr.
    Canvas* canvas() const { return rectTransform().canvas(); }
    Rect canvasRect() const { return rectTransform().canvasRect(); }
    /// What a focus ring goes round (canvas units): the rectangle, and what the widget draws past it.
    virtual Rect focusRect() const { return canvasRect(); }
    bool shown() const { return isActiveAndEnabled(); }

    /// The colour drawn: `color` times the tint a button on the same object sets.
    Color drawColor() const;
    /// Set by a Button on the same object to show its pressed and disabled looks.
    void setTint(Color tint) { tint_ = tint; }
    Color tint() const { return tint_; }

    // ---- Pointers (only for widgets whose handlesPointer() is true) ----
    virtual bool handlesPointer() const { return false; }
    virtual void onPointerDown(const PointerEvent&) {}
    virtual void onPointerDrag(const PointerEvent&) {}
    /// `inside`: the release lies inside this widget's rectangle.
    virtual void onPointerUp(const PointerEvent&, bool /*inside*/) {}
    /// The press ended without a release (the widget was hidden, or every pointer was cancelled).
    virtual void onPointerCancel(int /*pointerId*/) {}
    /// A press on this widget that is dragged away hands itself to the nearest parent widget that
    /// takes drags from its children (buttons in a scroll list).
    virtual bool passesDragsToParent() const { return false; }
    virtual bool takesDragsFromChildren() const { return false; }

    /// Adds this widget's drawing (the canvas calls this in draw order).
    virtual void draw(UiDrawList& /*list*/) const {}
    /// True when the widget covers the whole canvas whatever its rectangle (blockers).
    virtual bool coversCanvas() const { return false; }

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

    /// Every shown widget (unordered).
    static const ActiveSet<Widget>& active();

private:
    Color tint_{1.0f, 1.0f, 1.0f, 1.0f};
    int activeSlot_ = -1;
};

}  // namespace engine
