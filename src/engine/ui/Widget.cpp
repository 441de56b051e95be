#include "engine/ui/Widget.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

namespace {

ActiveSet<Widget>& activeWidgets() {
    static ActiveSet<Widget> set;
    return set;
}

// The base fields every widget shares; each widget type inherits them.
const ComponentType<Widget> registration("Widget", [](auto& t) {
    t.field("color", &Widget::color)
        .property("color32", &Widget::setColor32)
        .field("acceptsTaps", &Widget::acceptsTaps);
});

}  // namespace

Widget::~Widget() { activeWidgets().erase(activeSlot_); }

RectTransform& Widget::rectTransform() const {
    if (auto* rt = object().getComponent<RectTransform>()) return *rt;
    // onCreate adds one; this only happens for a widget used before its object committed.
    return *object().addComponent<RectTransform>();
}

void Widget::onCreate() {
    if (!object().getComponent<RectTransform>()) object().addComponent<RectTransform>();
}

void Widget::onEnable() { activeWidgets().insert(this, activeSlot_); }
void Widget::onDisable() { activeWidgets().erase(activeSlot_); }

const ActiveSet<Widget>& Widget::active() { return activeWidgets(); }

Color Widget::drawColor() const {
    return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a};
}

}  // namespace engine
