/*
 * Places the active items side by side, centred on this object's local x, in two passes: the first
 * measures the row, the second moves the items. Hidden items take no space.
 */
#include "engine/ui/RowLayout.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
const ComponentType<RowLayout> registration("RowLayout", [](auto& t) {
    t.field("items", &RowLayout::items).field("spacing", &RowLayout::spacing);
});

// The width an item takes in the row: its rectangle's size times its scale.
float widthOf(const SceneObject& item) {
    const RectTransform* rt = item.getComponent<RectTransform>();
    // An item without a rectangle has no width but still counts for spacing.
    return rt ? rt->size.x * item.transform().localScale().x : 0.0f;
}
}  // namespace

void RowLayout::arrange() {
    float total = 0.0f;
    int shown = 0;
    for (const auto& handle : items)
        if (const SceneObject* item = handle.get(); item && item->activeSelf()) {
            total += widthOf(*item);
            ++shown;
        }
    if (shown == 0) return;
    total += spacing * static_cast<float>(shown - 1);
    // The row's left edge. Widths 100 and 50 with spacing 10 around x 0 total 160, so it starts at
    // -80 and the items land at -30 and 55.
    float x = transform().localPosition().x - 0.5f * total;
    for (const auto& handle : items) {
        SceneObject* item = handle.get();
        if (!item || !item->activeSelf()) continue;
        const float w = widthOf(*item);
        Vec3 p = item->transform().localPosition();
        p.x = x + 0.5f * w;
        item->transform().setLocalPosition(p);
        x += w + spacing;
    }
}

}  // namespace engine
