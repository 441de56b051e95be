#include "match/MenuNavigator.h"

#include "core/BadLogic.h"
#include "engine/ui/Canvas.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "match/GUIManager.h"

#include <algorithm>
#include <cmath>

namespace {
const engine::ComponentType<MenuNavigator> registration("MenuNavigator", [](auto& t) {
    t.field("focusScale", &MenuNavigator::focusScale);
});

// The strongest of both players' axes, so either stick, the d-pad, W A S D or the arrows work.
float strongest(const char* a, const char* b) {
    const float x = engine::Input::getAxis(a), y = engine::Input::getAxis(b);
    return std::fabs(x) >= std::fabs(y) ? x : y;
}
}  // namespace

void MenuNavigator::onCreate() { buttons_.reserve(64); }

void MenuNavigator::onDisable() { setFocus(nullptr); }

void MenuNavigator::reachableButtons(std::vector<engine::Button*>& out) const {
    out.clear();
    object().getComponentsInChildren(out);
    out.erase(std::remove_if(out.begin(), out.end(),
                             [](engine::Button* b) {
                                 if (!b->interactable || !b->shown()) return true;
                                 engine::Widget* hit =
                                     engine::Canvas::hitTest(b->rectTransform().screenCenter());
                                 return !hit || &hit->object() != &b->object();
                             }),
              out.end());
    std::sort(out.begin(), out.end(), [](engine::Button* a, engine::Button* b) {
        const engine::Vec2 pa = a->rectTransform().screenCenter(), pb = b->rectTransform().screenCenter();
        if (std::fabs(pa.y - pb.y) > 8.0f) return pa.y < pb.y;  // screen y grows downwards
        return pa.x < pb.x;
    });
}

void MenuNavigator::setFocus(engine::Button* button) {
    if (engine::Button* old = focus_.get(); old && old != button)
        old->object().transform().setLocalScale({1.0f, 1.0f, 1.0f});
    focus_ = button;
    if (button) button->object().transform().setLocalScale({focusScale, focusScale, 1.0f});
}

void MenuNavigator::onUpdate() {
    engine::Input* input = engine::Input::current();
    if (!input) return;
    // During play the axes steer the fighters.
    if (GUIManager::Instance && !BadLogic::pause) {
        setFocus(nullptr);
        lastStep_ = 0;
        return;
    }
    const float vertical = strongest("Vertical", "Vertical2");
    const float horizontal = strongest("Horizontal", "Horizontal2");
    int step = 0;
    if (std::fabs(vertical) > 0.5f)
        step = vertical > 0.0f ? -1 : 1;  // up moves to the previous button
    else if (std::fabs(horizontal) > 0.5f)
        step = horizontal > 0.0f ? 1 : -1;
    const bool confirm = input->keyHeld(engine::key::Return) || input->keyHeld(engine::key::Space) ||
                         input->padButtonHeld(engine::PadButton::A);
    const bool pressedStep = step != 0 && step != lastStep_;
    const bool pressedConfirm = confirm && !confirmHeld_;
    lastStep_ = step;
    confirmHeld_ = confirm;
    if (!pressedStep && !pressedConfirm && !engaged_) return;
    if (pressedStep || pressedConfirm) engaged_ = true;

    reachableButtons(buttons_);
    if (buttons_.empty()) {
        setFocus(nullptr);
        return;
    }
    auto at = std::find(buttons_.begin(), buttons_.end(), focus_.get());
    if (at == buttons_.end()) {
        setFocus(buttons_.front());  // the first press only shows where the focus is
        return;
    }
    if (pressedStep) {
        const auto n = static_cast<long>(buttons_.size());
        const long i = ((at - buttons_.begin()) + step + n) % n;
        setFocus(buttons_[static_cast<std::size_t>(i)]);
    } else if (pressedConfirm) {
        engine::Button* chosen = focus_.get();
        setFocus(nullptr);
        chosen->click();
    }
}
