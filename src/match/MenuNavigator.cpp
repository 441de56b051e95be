#include "match/MenuNavigator.h"

#include "core/BadLogic.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFocus.h"
#include "match/GUIManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
const engine::ComponentType<MenuNavigator> registration("MenuNavigator", [](auto& t) {
    t.field("focusScale", &MenuNavigator::focusScale)
        .field("backButtons", &MenuNavigator::backButtons)
        .field("firstChoices", &MenuNavigator::firstChoices)
        .field("ignored", &MenuNavigator::ignored);
});

constexpr double kFirstRepeat = 0.4;   // a held direction steps again after this (real seconds)
constexpr double kRepeatEvery = 0.12;  // and then this often
constexpr std::size_t kRemembered = 8;

// The strongest of both players' axes, so either stick, the d-pad, W A S D or the arrows work.
float strongest(const char* a, const char* b) {
    const float x = engine::Input::getAxis(a), y = engine::Input::getAxis(b);
    return std::fabs(x) >= std::fabs(y) ? x : y;
}

engine::Vec2 centreOf(const engine::Button& b) { return b.rectTransform().screenCenter(); }

bool contains(const std::vector<engine::Handle<engine::Button>>& list, const engine::Button* b) {
    return std::any_of(list.begin(), list.end(), [b](const auto& h) { return h.get() == b; });
}
}  // namespace

void MenuNavigator::onCreate() {
    buttons_.reserve(64);
    earlier_.reserve(kRemembered + 1);
    if (engine::Input::current()) syncTriggers();  // presses made before this screen do not act on it
}

void MenuNavigator::syncTriggers() {
    fired(confirm_);
    fired(back_);
    for (Trigger& t : steps_)
        fired(t);
}

void MenuNavigator::onDisable() { setFocus(nullptr); }

engine::Button* MenuNavigator::focused() const { return focus_.get(); }

bool MenuNavigator::reachable(const engine::Button& b) const {
    if (!b.interactable || !b.shown() || contains(ignored, &b)) return false;
    // A finger reaches only what is on the screen (a list scrolled aside holds buttons off it).
    const engine::Vec2 centre = centreOf(b);
    const engine::Vec2 screen = engine::Screen::size();
    if (centre.x < 0.0f || centre.y < 0.0f || centre.x > screen.x || centre.y > screen.y) return false;
    engine::Widget* hit = engine::Canvas::hitTest(centre);
    return hit && (&hit->object() == &b.object() || hit->object().isDescendantOf(b.object()));
}

void MenuNavigator::reachableButtons(std::vector<engine::Button*>& out) const {
    // Every shown button of every canvas: screens that others open over this one (a service's own
    // screen on a canvas of its own) are driven too.
    out.clear();
    for (engine::Widget* w : engine::Widget::active().items())
        if (auto* b = dynamic_cast<engine::Button*>(w)) out.push_back(b);
    out.erase(std::remove_if(out.begin(), out.end(), [this](engine::Button* b) { return !reachable(*b); }),
              out.end());
    std::sort(out.begin(), out.end(), [](engine::Button* a, engine::Button* b) {
        const engine::Vec2 pa = centreOf(*a), pb = centreOf(*b);
        if (std::fabs(pa.y - pb.y) > 8.0f) return pa.y < pb.y;  // screen y grows downwards
        return pa.x < pb.x;
    });
}

engine::Button* MenuNavigator::neighbour(const engine::Button& from, Direction direction) const {
    static constexpr engine::Vec2 kSteps[] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};  // screen y downwards
    const engine::Vec2 step = kSteps[static_cast<int>(direction)];
    const engine::Vec2 origin = centreOf(from);
    engine::Button* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (int pass = 0; pass < 2 && !best; ++pass) {  // first within a cone of about 50 degrees, then any
        for (engine::Button* b : buttons_) {
            if (b == &from) continue;
            const engine::Vec2 d = centreOf(*b) - origin;
            const float along = d.x * step.x + d.y * step.y;
            const float across = std::fabs(d.x * step.y - d.y * step.x);
            if (along <= 1.0f || (pass == 0 && across > along * 1.2f)) continue;
            const float score = along + 2.0f * across;
            if (score < bestScore) {
                bestScore = score;
                best = b;
            }
        }
    }
    return best;
}

void MenuNavigator::setFocus(engine::Button* button) {
    engine::Button* old = focus_.get();
    if (old == button) return;
    if (old) {
        old->object().transform().setLocalScale({1.0f, 1.0f, 1.0f});
        earlier_.erase(
            std::remove_if(earlier_.begin(), earlier_.end(), [old](const auto& h) { return h.get() == old; }),
            earlier_.end());
        earlier_.emplace_back(old);
        if (earlier_.size() > kRemembered) earlier_.erase(earlier_.begin());
    }
    focus_ = button;
    if (button) button->object().transform().setLocalScale({focusScale, focusScale, 1.0f});
    if (button || (old && engine::UiFocus::current() == old)) engine::UiFocus::set(button);
}

engine::Button* MenuNavigator::chooseFocus() const {
    // Back where the focus was before (a pop-up closed, a screen left), else the screen's first
    // choice, else the button nearest the middle of the screen.
    for (auto it = earlier_.rbegin(); it != earlier_.rend(); ++it)
        if (engine::Button* b = it->get();
            b && std::find(buttons_.begin(), buttons_.end(), b) != buttons_.end())
            return b;
    for (const auto& h : firstChoices)
        if (engine::Button* b = h.get();
            b && std::find(buttons_.begin(), buttons_.end(), b) != buttons_.end())
            return b;
    const engine::Vec2 middle = engine::Screen::size() * 0.5f;
    engine::Button* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (engine::Button* b : buttons_)
        if (const float d = (centreOf(*b) - middle).length(); d < bestDistance) {
            bestDistance = d;
            best = b;
        }
    return best;
}

engine::Button* MenuNavigator::backButton() const {
    for (const auto& h : backButtons)
        if (engine::Button* b = h.get(); b && reachable(*b)) return b;
    // A screen the list does not know (opened by another part of the game): its button named after
    // closing or going back.
    for (engine::Button* b : buttons_) {
        const std::string& name = b->object().name();
        for (const char* word : {"Close", "close", "Back", "back"})
            if (name.find(word) != std::string::npos) return b;
    }
    return nullptr;
}

bool MenuNavigator::fired(Trigger& t) const {
    const engine::Input* input = engine::Input::current();
    const unsigned count = input->keyPresses(t.key1) + (t.key2 >= 0 ? input->keyPresses(t.key2) : 0u) +
                           input->padButtonPresses(t.pad);
    const bool pressed = count != t.seen;
    t.seen = count;
    return pressed;
}

void MenuNavigator::onUpdate() {
    engine::Input* input = engine::Input::current();
    // During play the axes steer the fighters.
    if (GUIManager::Instance && !BadLogic::pause) {
        setFocus(nullptr);
        heldDirection_ = -1;
        if (input) syncTriggers();  // presses of play do not act on the next screen
        return;
    }
    reachableButtons(buttons_);
    // A press with the mouse or a finger moves the focus along.
    for (engine::Button* b : buttons_)
        if (b->pressed()) setFocus(b);
    if (!focus_ || std::find(buttons_.begin(), buttons_.end(), focus_.get()) == buttons_.end())
        setFocus(chooseFocus());
    if (!input) return;

    // A direction: a new press of an arrow, W A S D or the d-pad, else a stick (or key) held that
    // way, stepping again while it is held.
    int direction = -1;
    for (int d = 0; d < 4; ++d)
        if (fired(steps_[d]) && direction < 0) direction = d;
    const bool newPress = direction >= 0;
    if (!newPress) {
        const float vertical = strongest("Vertical", "Vertical2");
        const float horizontal = strongest("Horizontal", "Horizontal2");
        if (std::fabs(vertical) > 0.5f && std::fabs(vertical) >= std::fabs(horizontal))
            direction = static_cast<int>(vertical > 0.0f ? Direction::Up : Direction::Down);
        else if (std::fabs(horizontal) > 0.5f)
            direction = static_cast<int>(horizontal > 0.0f ? Direction::Right : Direction::Left);
    }
    const double now = engine::timing().realTime();
    bool step = false;
    if (newPress || direction != heldDirection_) {
        step = direction >= 0;
        nextRepeat_ = now + kFirstRepeat;
    } else if (direction >= 0 && now >= nextRepeat_) {
        step = true;
        nextRepeat_ = now + kRepeatEvery;
    }
    heldDirection_ = direction;

    const bool confirmPressed = fired(confirm_);
    if (fired(back_) && !backButtons.empty()) {
        if (engine::Button* b = backButton()) {
            b->click();
            return;
        }
    }
    engine::Button* focus = focus_.get();
    if (!focus) return;
    if (step) {
        if (engine::Button* next = neighbour(*focus, static_cast<Direction>(direction))) setFocus(next);
    } else if (confirmPressed) {
        focus->click();
    }
}
