/*
 * Works out where a widget lies by recursing up to the nearest canvas, then applying each level's
 * anchors, pivot, size and scale on the way back down. frameOf() does this for the public methods,
 * which pick its rectangle or scale and convert to pixels where needed. Nothing is cached: a moved
 * parent shows in the next call, and each call walks the tree again.
 */
#include "engine/ui/RectTransform.h"

#include "engine/ui/Canvas.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Screen.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

namespace {

const ComponentType<RectTransform> registration("RectTransform", [](auto& t) {
    t.field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot)
        .field("size", &RectTransform::size);
});

struct Frame {
    Rect rect;
    Vec2 scale{1.0f, 1.0f};  // canvas units per local unit (the scales of the parents and itself)
};

// The frame of an object: its rectangle in canvas units and the scale its children's sizes take.
Frame frameOf(const SceneObject& object) {
    // Ends the recursion at scale 1, so transforms on or above the canvas object have no effect on
    // its widgets.
    if (const auto* canvas = object.getComponent<Canvas>()) return {canvas->rect(), {1.0f, 1.0f}};
    const auto* rt = object.getComponent<RectTransform>();
    const SceneObject* parentObject = object.parent();
    Frame parent;
    if (parentObject)
        parent = frameOf(*parentObject);
    else
        parent.rect = {0.0f, 0.0f, Screen::size().x, Screen::size().y};
    if (!rt) return parent;  // an object without a rectangle passes its parent's on

    const Rect& p = parent.rect;
    Vec2 lo{p.x + rt->anchorMin.x * p.w, p.y + rt->anchorMin.y * p.h};
    Vec2 hi{p.x + rt->anchorMax.x * p.w, p.y + rt->anchorMax.y * p.h};
    Vec3 local = object.transform().localPosition();
    Vec3 k = object.transform().localScale();
    Vec2 reference{lerp(lo.x, hi.x, rt->pivot.x), lerp(lo.y, hi.y, rt->pivot.y)};
    Vec2 pivotAt{reference.x + local.x * parent.scale.x, reference.y + local.y * parent.scale.y};
    // The parent's scale applies to size but not to the anchor span, which already includes it.
    // With a parent 1920 wide, anchors and pivot at 0.5, size 100, local x 30 and scale 2, the
    // pivot lands at 990, w is 200 and the left edge is 890.
    float w = ((hi.x - lo.x) + rt->size.x * parent.scale.x) * k.x;
    float h = ((hi.y - lo.y) + rt->size.y * parent.scale.y) * k.y;
    Frame f;
    f.rect = {pivotAt.x - rt->pivot.x * w, pivotAt.y - rt->pivot.y * h, w, h};
    if (f.rect.w < 0.0f) {  // a negative scale mirrors; the rectangle stays the same area
        f.rect.x += f.rect.w;
        f.rect.w = -f.rect.w;
    }
    if (f.rect.h < 0.0f) {
        f.rect.y += f.rect.h;
        f.rect.h = -f.rect.h;
    }
    f.scale = {parent.scale.x * k.x, parent.scale.y * k.y};
    return f;
}

}  // namespace

void RectTransform::stretchToParent() {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    pivot = {0.5f, 0.5f};
    size = {0.0f, 0.0f};
    // Keeps z, and leaves the local scale as it was.
    transform().setLocalPosition({0.0f, 0.0f, transform().localPosition().z});
}

Canvas* RectTransform::canvas() const { return object().getComponentInParent<Canvas>(true); }

Rect RectTransform::canvasRect() const { return frameOf(object()).rect; }

Vec2 RectTransform::canvasScale() const { return frameOf(object()).scale; }

Rect canvasRectOf(const SceneObject& object) { return frameOf(object).rect; }

Rect RectTransform::screenRectFromBottom() const {
    Rect r = canvasRect();
    const Canvas* c = canvas();
    // Without a canvas the frame started from the screen size, so it is in pixels already.
    float s = c ? c->scaleFactor() : 1.0f;
    return {r.x * s, r.y * s, r.w * s, r.h * s};
}

Vec2 RectTransform::screenCenter() const {
    Rect r = screenRectFromBottom();
    return {r.x + r.w * 0.5f, static_cast<float>(Screen::height()) - (r.y + r.h * 0.5f)};
}

}  // namespace engine
