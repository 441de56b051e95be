#pragma once
// A button: a widget that calls `onClick` when a press that began on it is released on it, while it
// is `interactable` and shown. Its look is the other widgets of its object (usually an Image, with a
// Text child): the button tints them with `normalColor`, `pressedColor` while held and
// `disabledColor` while not interactable, and swaps the image's sprite for `pressedSprite` /
// `disabledSprite` when those are set.

#include "engine/core/Signal.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Widget.h"

#include <string>
#include <string_view>

namespace engine {

class Image;
class World;

class Button : public Widget {
public:
    bool interactable = true;  // the usable flag
    Signal onClick;
    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.6f, 0.6f, 0.6f, 0.5f};
    SpritePtr pressedSprite;   // optional
    SpritePtr disabledSprite;  // optional

    /// Calls the click listeners when the button is interactable and shown (a click from code or a
    /// script); returns whether it did.
    bool click();
    bool pressed() const { return pressedBy_ >= 0; }

    /// The string of the first shown Text on the button's object or below it ("" when none).
    const std::string& visibleText() const;
    /// The first shown button whose visible text is exactly `text`, or nullptr.
    static Button* findByVisibleText(std::string_view text);

    bool handlesPointer() const override { return true; }
    bool passesDragsToParent() const override { return true; }
    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e, bool inside) override;
    void onPointerCancel(int pointerId) override;

    void onEnable() override;
    void onDisable() override;
    void onLateUpdate() override;

    /// Applies the current look to the widgets of the object (also done each frame).
    void applyLook();

private:
    int pressedBy_ = -1;  // the pointer holding it, or -1
    SpritePtr normalSprite_;
    bool normalSpriteKnown_ = false;
};

}  // namespace engine
