/*
 * Converts between screen pixels and canvas units, gathers a canvas's widgets from its object
 * tree, and routes pointers to them. One depth-first order serves both drawing, which walks it
 * forwards, and hit-testing, which walks it backwards from the top canvas down, so what is drawn
 * last is hit first. UiPointer::down() hit-tests once and records a Press in a fixed table; drag()
 * and up() look it up by pointer id and send their events to the stored target, wherever the
 * pointer has moved since.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/Widget.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {

// A function-local static is built on first use, so it does not depend on the order in which files
// initialise their globals.
ActiveSet<Canvas>& activeCanvases() {
    static ActiveSet<Canvas> set;
    return set;
}

const ComponentType<Canvas> registration("Canvas", [](auto& t) {
    t.field("referenceResolution", &Canvas::referenceResolution)
        .field("widthWeight", &Canvas::widthWeight)
        .field("sortingOrder", &Canvas::sortingOrder);
});

// Parents come before their children: a root with children A (holding A1) and B gives root, A, A1,
// B. isRoot exempts the starting object from the nested-canvas test, which would otherwise stop
// the walk at once.
void collect(const SceneObject& object, std::vector<Widget*>& out, bool isRoot) {
    if (!object.activeInHierarchy()) return;
    if (!isRoot && object.getComponent<Canvas>()) return;  // a canvas of its own draws itself
    for (const auto& c : object.components())
        if (auto* w = dynamic_cast<Widget*>(c.get()); w && w->isActiveAndEnabled() && !object.isDestroying())
            out.push_back(w);
    for (const SceneObject* child : object.children())
        collect(*child, out, false);
}

// Scratch lists for hit-testing, kept between presses.
std::vector<Canvas*>& scratchCanvases() {
    static std::vector<Canvas*> v = [] {
        std::vector<Canvas*> l;
        l.reserve(16);
        return l;
    }();
    return v;
}
// Separate from drawnWidgets(), so a hit test made during drawing cannot clear the list being
// drawn.
std::vector<Widget*>& scratchWidgets() {
    static std::vector<Widget*> v = [] {
        std::vector<Widget*> l;
        l.reserve(512);
        return l;
    }();
    return v;
}
// The widgets of the canvas being drawn, kept between frames.
std::vector<Widget*>& drawnWidgets() {
    static std::vector<Widget*> v = [] {
        std::vector<Widget*> l;
        l.reserve(1024);
        return l;
    }();
    return v;
}

}  // namespace

// Erased here as well as in onDisable(), so the set keeps no pointer to a destroyed canvas.
Canvas::~Canvas() { activeCanvases().erase(activeSlot_); }
void Canvas::onEnable() {
    activeCanvases().insert(this, activeSlot_);
    showOverlay();
}
void Canvas::onDisable() {
    activeCanvases().erase(activeSlot_);
    hideOverlay();
}
const ActiveSet<Canvas>& Canvas::active() { return activeCanvases(); }

float Canvas::scaleFactor() const {
    // Worked out again only when the screen or the canvas's own values change (asked per widget).
    const int w = Screen::width(), h = Screen::height();
    if (w == memo_.width && h == memo_.height && referenceResolution == memo_.reference && widthWeight == memo_.weight)
        return memo_.scale;
    // A reference side below 1 counts as 1, which keeps the divisions below finite.
    float rw = referenceResolution.x > 1.0f ? referenceResolution.x : 1.0f;
    float rh = referenceResolution.y > 1.0f ? referenceResolution.y : 1.0f;
    float weight = clamp01(widthWeight);
    // A weighted geometric mean: 2560 x 1080 against 1920 x 1080 at weight 0.5 gives sqrt(1.333) *
    // 1 = about 1.155, so the canvas measures about 2217 x 935 units.
    float s = std::pow(w / rw, weight) * std::pow(h / rh, 1.0f - weight);
    // The weight is stored unclamped because the test above compares the raw field. The floor
    // keeps the scale positive for callers that divide by it, even when the screen has a zero
    // side.
    memo_ = {w, h, referenceResolution, widthWeight, s > 1e-4f ? s : 1e-4f};
    return memo_.scale;
}

Vec2 Canvas::size() const {
    float s = scaleFactor();
    return {Screen::width() / s, Screen::height() / s};
}

Vec2 Canvas::screenToCanvas(Vec2 screen) const {
    float s = scaleFactor();
    // Flips y as well as scaling: on a screen 1080 high at scale 1, pixel y 100 becomes canvas y
    // 980.
    return {screen.x / s, (Screen::height() - screen.y) / s};
}

Vec2 Canvas::canvasToScreen(Vec2 p) const {
    float s = scaleFactor();
    return {p.x * s, Screen::height() - p.y * s};
}

void Canvas::collectWidgets(std::vector<Widget*>& out) const { collect(object(), out, true); }

void Canvas::drawOverlay(DrawList& list, RenderStats& stats) const {
    // The counter is a running total shared by all texts, so the difference across the loop is
    // this canvas's share.
    std::uint64_t remakesBefore = Text::remakeCount();
    auto& widgets = drawnWidgets();
    widgets.clear();
    collectWidgets(widgets);
    UiDrawList ui(list, *this);
    for (const Widget* w : widgets) {
        w->draw(ui);
        ++stats.widgets;
    }
    stats.textRemakes += static_cast<int>(Text::remakeCount() - remakesBefore);
}

void Canvas::sortedCanvases(std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* c : activeCanvases().items())
        out.push_back(c);
    // std::sort does not keep the order of equals, so the id settles ties and overlapping canvases
    // do not swap places.
    std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->instanceId() < b->instanceId();
    });
}

Widget* Canvas::hitTest(Vec2 screen) {
    auto& canvases = scratchCanvases();
    sortedCanvases(canvases);
    auto& widgets = scratchWidgets();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        const Canvas& canvas = **it;
        Vec2 p = canvas.screenToCanvas(screen);
        // collectWidgets() appends, so the previous canvas's widgets must go first.
        widgets.clear();
        canvas.collectWidgets(widgets);
        for (auto w = widgets.rbegin(); w != widgets.rend(); ++w) {
            Widget* widget = *w;
            // Passed through, not blocked: the search goes on to the widgets beneath.
            if (!widget->acceptsTaps) continue;
            if (widget->coversCanvas() || widget->canvasRect().contains(p)) return widget;
        }
    }
    return nullptr;
}

// ---- Pointers -------------------------------------------------------------------------------------

namespace {

struct Press {
    bool held = false;
    int pointerId = 0;
    Handle<Widget> target;  // the widget that takes the drags and the release; empty: swallowed
    Vec2 start;             // where the press began (screen pixels)
};

// A press on a button that moves this far (canvas units) becomes a drag of the list around it.
constexpr float kDragHandOverDistance = 24.0f;

// The nearest shown widget above `w` that takes over drags begun on its children (a scroll list).
Widget* dragTakerAbove(const Widget& w) {
    // Starts at the parent, so the widget never hands a drag to itself. The canvas's own object is
    // still searched before the walk stops.
    for (const SceneObject* o = w.object().parent(); o; o = o->parent()) {
        for (const auto& c : o->components())
            if (auto* taker = dynamic_cast<Widget*>(c.get());
                taker && taker->takesDragsFromChildren() && taker->isActiveAndEnabled())
                return taker;
        if (o->getComponent<Canvas>()) break;
    }
    return nullptr;
}

std::array<Press, UiPointer::kMaxPointers>& presses() {
    static std::array<Press, UiPointer::kMaxPointers> table;
    return table;
}

Press* findPress(int pointerId) {
    for (auto& p : presses())
        if (p.held && p.pointerId == pointerId) return &p;
    return nullptr;
}

// Finds who handles a press on `hit`: the widget itself, else one beside it or above it up to the
// canvas. That is how a tap on a button's Text child reaches the Button. Null means the press is
// swallowed.
Widget* pointerHandlerFor(Widget* hit) {
    if (hit->handlesPointer()) return hit;
    for (const SceneObject* o = &hit->object(); o; o = o->parent()) {
        for (const auto& c : o->components())
            if (auto* w = dynamic_cast<Widget*>(c.get()); w && w->handlesPointer() && w->isActiveAndEnabled())
                return w;
        if (o->getComponent<Canvas>()) break;
    }
    return nullptr;
}

PointerEvent eventFor(const Widget& w, int pointerId, Vec2 screen) {
    PointerEvent e;
    e.pointerId = pointerId;
    e.screen = screen;
    if (const Canvas* c = w.canvas()) e.canvasPosition = c->screenToCanvas(screen);
    return e;
}

}  // namespace

int UiPointer::fingerPointer(std::int64_t fingerId) {
    // The remainder plus 1 lies in 1..100000, so no touch gets the mouse's 0; finger 7 becomes 8.
    // Taking it unsigned keeps a negative id in that range too.
    return 1 + static_cast<int>(static_cast<std::uint64_t>(fingerId) % 100000u);
}

Widget* UiPointer::down(int pointerId, Vec2 screen) {
    if (Press* old = findPress(pointerId)) {  // a press without its release: end it first
        if (Widget* w = old->target.get()) w->onPointerCancel(pointerId);
        *old = Press{};
    }
    Widget* hit = Canvas::hitTest(screen);
    if (!hit) return nullptr;
    Press* slot = nullptr;
    for (auto& p : presses())
        if (!p.held) {
            slot = &p;
            break;
        }
    // With the table full nothing is recorded, so later drags and the release of this pointer find
    // no press.
    if (!slot) return nullptr;
    Widget* handler = pointerHandlerFor(hit);
    slot->held = true;
    slot->pointerId = pointerId;
    // May be null; the slot is held all the same, so isOverWidget() keeps a swallowed tap from the
    // world.
    slot->target = handler;
    slot->start = screen;
    if (handler) handler->onPointerDown(eventFor(*handler, pointerId, screen));
    return handler ? handler : hit;
}

void UiPointer::drag(int pointerId, Vec2 screen) {
    Press* p = findPress(pointerId);
    if (!p) return;
    Widget* w = p->target.get();
    if (!w) return;
    if (!w->isActiveAndEnabled()) {
        w->onPointerCancel(pointerId);
        // Only the target is dropped. The press stays held until release, so the pointer does not
        // start acting on the world halfway through.
        p->target.reset();
        return;
    }
    // A button dragged far enough hands its press to the list it lies in, which then scrolls.
    if (w->passesDragsToParent())
        if (const Canvas* c = w->canvas()) {
            // Measured in canvas units, so the threshold grows with the screen: at scale 2 it
            // takes 48 pixels.
            const Vec2 moved = c->screenToCanvas(screen) - c->screenToCanvas(p->start);
            if (moved.length() >= kDragHandOverDistance)
                if (Widget* taker = dragTakerAbove(*w)) {
                    w->onPointerCancel(pointerId);
                    p->target = taker;
                    // The list gets its press at the original start and then the drag below at the
                    // current point, so the distance already moved is not lost.
                    taker->onPointerDown(eventFor(*taker, pointerId, p->start));
                    w = taker;
                }
        }
    w->onPointerDrag(eventFor(*w, pointerId, screen));
}

void UiPointer::up(int pointerId, Vec2 screen) {
    Press* p = findPress(pointerId);
    if (!p) return;
    // Read before the slot is emptied. Emptying comes before the callbacks, so a listener that
    // calls cancelAll() does not find this press again.
    Widget* w = p->target.get();
    *p = Press{};
    if (!w) return;
    if (!w->isActiveAndEnabled()) {
        w->onPointerCancel(pointerId);
        return;
    }
    PointerEvent e = eventFor(*w, pointerId, screen);
    bool inside = w->coversCanvas() || w->canvasRect().contains(e.canvasPosition);
    w->onPointerUp(e, inside);
}

// Clicks fire inside up(), so listeners have already run when this returns.
Widget* UiPointer::tap(Vec2 screen, int pointerId) {
    Widget* w = down(pointerId, screen);
    up(pointerId, screen);
    return w;
}

void UiPointer::cancelAll() {
    for (auto& p : presses()) {
        if (!p.held) continue;
        Widget* w = p.target.get();
        int id = p.pointerId;
        // Emptied before the callback, as in up(), with the id and target saved first.
        p = Press{};
        if (w) w->onPointerCancel(id);
    }
}

bool UiPointer::isOverWidget(int pointerId) { return findPress(pointerId) != nullptr; }

}  // namespace engine
