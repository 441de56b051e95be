#include "engine/ui/ScaleToFit.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

namespace {
const ComponentType<ScaleToFit> registration("ScaleToFit", [](auto& t) {
    t.field("margin", &ScaleToFit::margin).field("designSize", &ScaleToFit::designSize);
});
}  // namespace

void ScaleToFit::fit() {
    RectTransform* rt = object().getComponent<RectTransform>();
    if (!rt) return;
    const bool stretched = rt->anchorMin != rt->anchorMax;
    if (stretched && (designSize.x <= 0.0f || designSize.y <= 0.0f)) return;  // it follows its parent
    if (!baseKnown_) {
        baseSize_ = rt->size;
        baseKnown_ = true;
    }
    const SceneObject* parent = object().parent();
    Rect room = parent ? canvasRectOf(*parent) : Rect{};
    const RectTransform* parentRect = parent ? parent->getComponent<RectTransform>() : nullptr;
    const Vec2 outer = parentRect ? parentRect->canvasScale() : Vec2{1.0f, 1.0f};
    if (stretched) {  // its own span at scale 1: the anchored share of the parent and its margins
        room.w = room.w * (rt->anchorMax.x - rt->anchorMin.x) + baseSize_.x * outer.x;
        room.h = room.h * (rt->anchorMax.y - rt->anchorMin.y) + baseSize_.y * outer.y;
    }
    // The size to fit at scale 1, in the units of the parent's rectangle.
    const Vec2 need = stretched ? designSize : rt->size;
    const float w = need.x * outer.x, h = need.y * outer.y;
    if (w <= 0.0f || h <= 0.0f || room.w <= 2.0f * margin || room.h <= 2.0f * margin) return;
    const float k = std::min({1.0f, (room.w - 2.0f * margin) / w, (room.h - 2.0f * margin) / h});
    if (stretched) {
        // The layout gets the room it was made for: its span grows by 1/k, and drawn at k it fills
        // exactly the room it has.
        const Vec2 grown{baseSize_.x + (room.w / k - room.w) / outer.x,
                         baseSize_.y + (room.h / k - room.h) / outer.y};
        if (rt->size.x != grown.x || rt->size.y != grown.y) rt->size = grown;
    }
    const Vec3 now = transform().localScale();
    if (now.x != k || now.y != k) transform().setLocalScale({k, k, now.z});
}

}  // namespace engine
