/*
 * Turns pointer presses and calls from code into onClick, and keeps the other widgets on the
 * button's object showing its state. A press is held as the pointer id in pressedBy_, which
 * release, cancel and disable clear. A release inside ends in click(), so interactable and
 * visibility are tested in one place for both routes. applyLook() runs on these events and again
 * each late update, so a colour or flag changed from outside needs no notice.
 */
#include "engine/ui/Button.h"

#include "engine/ui/Image.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

namespace {

const ComponentType<Button> registration("Button", [](auto& t) {
    t.template inherits<Widget>()
        .field("interactable", &Button::interactable)
        .field("onClick", &Button::onClick)
        .field("normalColor", &Button::normalColor)
        .field("pressedColor", &Button::pressedColor)
        .field("disabledColor", &Button::disabledColor)
        .field("pressedSprite", &Button::pressedSprite)
        .field("disabledSprite", &Button::disabledSprite);
});

// Depth-first: an object's own components come before its children, and an inactive object rules
// out its whole subtree.
const Text* firstShownText(const SceneObject& o) {
    if (!o.activeInHierarchy()) return nullptr;
    for (const auto& c : o.components())
        if (auto* t = dynamic_cast<const Text*>(c.get()); t && t->isActiveAndEnabled()) return t;
    for (const SceneObject* child : o.children())
        if (const Text* t = firstShownText(*child)) return t;
    return nullptr;
}

}  // namespace

bool Button::click() {
    if (!interactable || !isActiveAndEnabled()) return false;
    onClick.invoke();
    return true;
}

const std::string& Button::visibleText() const {
    // Gives the no-text case something lasting to refer to; otherwise the caller gets a reference
    // to the Text's own string.
    static const std::string none;
    const Text* t = firstShownText(object());
    return t ? t->text : none;
}

Button* Button::findByVisibleText(std::string_view text) {
    Button* best = nullptr;
    for (Widget* w : Widget::active().items()) {
        auto* b = dynamic_cast<Button*>(w);
        if (!b || !b->isActiveAndEnabled() || b->visibleText() != text) continue;
        // The lowest id wins whatever the set's order: of two matches with ids 12 and 7, 7 is
        // returned.
        if (!best || b->instanceId() < best->instanceId()) best = b;
    }
    return best;
}

void Button::onPointerDown(const PointerEvent& e) {
    if (!interactable) return;
    pressedBy_ = e.pointerId;
    applyLook();
}

void Button::onPointerUp(const PointerEvent& e, bool inside) {
    // Only the latest pointer to press counts: if 2 presses after 1, the release of 1 is ignored.
    if (pressedBy_ != e.pointerId) return;
    pressedBy_ = -1;
    applyLook();
    // Last, so listeners run with the press already cleared.
    if (inside) click();
}

void Button::onPointerCancel(int pointerId) {
    if (pressedBy_ != pointerId) return;
    pressedBy_ = -1;
    applyLook();
}

void Button::onEnable() {
    Widget::onEnable();
    applyLook();
}

void Button::onDisable() {
    pressedBy_ = -1;
    Widget::onDisable();
}

void Button::onLateUpdate() { applyLook(); }

void Button::applyLook() {
    Color tint = !interactable ? disabledColor : (pressed() ? pressedColor : normalColor);
    Image* image = nullptr;
    for (const auto& c : object().components()) {
        auto* w = dynamic_cast<Widget*>(c.get());
        if (!w || w == this) continue;
        w->setTint(tint);
        if (!image) image = dynamic_cast<Image*>(w);
    }
    if (!image) return;
    // Whatever the image shows that is not one of the button's own looks is its normal sprite.
    if (!normalSpriteKnown_ || (image->sprite != pressedSprite && image->sprite != disabledSprite)) {
        // With sprite A shown, a press puts up pressedSprite; the next pass recognises that as its
        // own and keeps A for the release.
        normalSprite_ = image->sprite;
        normalSpriteKnown_ = true;
    }
    SpritePtr look = normalSprite_;
    if (!interactable && disabledSprite)
        look = disabledSprite;
    else if (interactable && pressed() && pressedSprite)
        look = pressedSprite;
    if (image->sprite != look) image->sprite = look;
}

}  // namespace engine
