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

engine::Vec2 centreOf(const engine::Widget& w) { return w.rectTransform().screenCenter(); }

bool contains(const std::vector<engine::Handle<engine::Button>>& list, const engine::Widget* w) {
    return std::any_of(list.begin(), list.end(), [w](const auto& h) { return h.get() == w; });
}

bool isSlider(const engine::Widget& w) { return dynamic_cast<const engine::Slider*>(&w) != nullptr; }

// The gap between two widgets across a move (0 where they overlap): a slider is a long bar whose
// centre says little about where it lies beside a button above or below it.
float gapAcross(const engine::Widget& a, const engine::Widget& b, engine::Vec2 step) {
    const engine::Rect ra = a.rectTransform().screenRectFromBottom();
    const engine::Rect rb = b.rectTransform().screenRectFromBottom();
    const bool vertical = step.x == 0.0f;
    const float loA = vertical ? ra.x : ra.y, hiA = loA + (vertical ? ra.w : ra.h);
    const float loB = vertical ? rb.x : rb.y, hiB = loB + (vertical ? rb.w : rb.h);
    return std::max(0.0f, std::max(loA, loB) - std::min(hiA, hiB));
}
}  // namespace

void MenuNavigator::onCreate() {
    targets_.reserve(64);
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

engine::Button* MenuNavigator::focused() const { return dynamic_cast<engine::Button*>(focus_.get()); }

bool MenuNavigator::reachable(const engine::Widget& w) const {
    const auto* button = dynamic_cast<const engine::Button*>(&w);
    const auto* slider = dynamic_cast<const engine::Slider*>(&w);
    if (!(button ? button->interactable : slider && slider->interactable)) return false;
    if (!w.shown() || contains(ignored, &w)) return false;
    // A finger reaches only what is on the screen (a list scrolled aside holds buttons off it).
    const engine::Vec2 centre = centreOf(w);
    const engine::Vec2 screen = engine::Screen::size();
    if (centre.x < 0.0f || centre.y < 0.0f || centre.x > screen.x || centre.y > screen.y) return false;
    engine::Widget* hit = engine::Canvas::hitTest(centre);
    return hit && (&hit->object() == &w.object() || hit->object().isDescendantOf(w.object()));
}

void MenuNavigator::reachableTargets(std::vector<engine::Widget*>& out) const {
    // Every shown button and slider of every canvas: screens that others open over this one (a
    // service's own screen on a canvas of its own) are driven too.
    out.clear();
    for (engine::Widget* w : engine::Widget::active().items())
        if (dynamic_cast<engine::Button*>(w) || isSlider(*w)) out.push_back(w);
    out.erase(std::remove_if(out.begin(), out.end(), [this](engine::Widget* w) { return !reachable(*w); }),
              out.end());
    std::sort(out.begin(), out.end(), [](engine::Widget* a, engine::Widget* b) {
        const engine::Vec2 pa = centreOf(*a), pb = centreOf(*b);
        if (std::fabs(pa.y - pb.y) > 8.0f) return pa.y < pb.y;  // screen y grows downwards
        return pa.x < pb.x;
    });
}

void MenuNavigator::reachableButtons(std::vector<engine::Button*>& out) const {
    out.clear();
    std::vector<engine::Widget*> targets;
    reachableTargets(targets);
    for (engine::Widget* w : targets)
        if (auto* b = dynamic_cast<engine::Button*>(w)) out.push_back(b);
}

engine::Widget* MenuNavigator::neighbour(const engine::Widget& from, Direction direction) const {
    static constexpr engine::Vec2 kSteps[] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};  // screen y downwards
    const engine::Vec2 step = kSteps[static_cast<int>(direction)];
    const engine::Vec2 origin = centreOf(from);
    engine::Widget* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (int pass = 0; pass < 2 && !best; ++pass) {  // first within a cone of about 50 degrees, then any
        for (engine::Widget* b : targets_) {
            if (b == &from) continue;
            const engine::Vec2 d = centreOf(*b) - origin;
            const float along = d.x * step.x + d.y * step.y;
            const float across = isSlider(from) || isSlider(*b) ? gapAcross(from, *b, step)
                                                                : std::fabs(d.x * step.y - d.y * step.x);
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

void MenuNavigator::setFocus(engine::Widget* target) {
    engine::Widget* old = focus_.get();
    if (old == target) return;
    if (old) {
        old->object().transform().setLocalScale({1.0f, 1.0f, 1.0f});
        earlier_.erase(
            std::remove_if(earlier_.begin(), earlier_.end(), [old](const auto& h) { return h.get() == old; }),
            earlier_.end());
        earlier_.emplace_back(old);
        if (earlier_.size() > kRemembered) earlier_.erase(earlier_.begin());
    }
    focus_ = target;
    if (target) target->object().transform().setLocalScale({focusScale, focusScale, 1.0f});
    if (target || (old && engine::UiFocus::current() == old)) engine::UiFocus::set(target);
}

engine::Widget* MenuNavigator::chooseFocus() const {
    // Back where the focus was before (a pop-up closed, a screen left), else the screen's first
    // choice, else the button nearest the middle of the screen.
    for (auto it = earlier_.rbegin(); it != earlier_.rend(); ++it)
        if (engine::Widget* b = it->get();
            b && std::find(targets_.begin(), targets_.end(), b) != targets_.end())
            return b;
    for (const auto& h : firstChoices)
        if (engine::Widget* b = h.get();
            b && std::find(targets_.begin(), targets_.end(), b) != targets_.end())
            return b;
    const engine::Vec2 middle = engine::Screen::size() * 0.5f;
    engine::Widget* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (engine::Widget* b : targets_)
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
    for (engine::Widget* w : targets_) {
        auto* b = dynamic_cast<engine::Button*>(w);
        if (!b) continue;
        const std::string& name = b->object().name();
        for (const char* word : {"Close", "close", "Back", "back"})
            if (name.find(word) != std::string::npos) return b;
    }
    return nullptr;
}

void MenuNavigator::nudge(engine::Slider& slider, int steps) {
    // To the next mark of the steps in that direction, so a value a pointer left between marks
    // comes onto them.
    const float stepSize = kSliderStep * (slider.maxValue - slider.minValue);
    if (stepSize == 0.0f) return;
    const float marks = (slider.value() - slider.minValue) / stepSize;
    const float mark = steps > 0 ? std::floor(marks + 1e-3f) + 1.0f : std::ceil(marks - 1e-3f) - 1.0f;
    slider.setValue(slider.minValue + mark * stepSize);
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
    reachableTargets(targets_);
    // A press with the mouse or a finger moves the focus along.
    for (engine::Widget* w : targets_) {
        auto* b = dynamic_cast<engine::Button*>(w);
        auto* s = dynamic_cast<engine::Slider*>(w);
        if ((b && b->pressed()) || (s && s->pressed())) setFocus(w);
    }
    if (!focus_ || std::find(targets_.begin(), targets_.end(), focus_.get()) == targets_.end())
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
    engine::Widget* focus = focus_.get();
    if (!focus) return;
    if (step) {
        const auto d = static_cast<Direction>(direction);
        auto* slider = dynamic_cast<engine::Slider*>(focus);
        if (slider && (d == Direction::Left || d == Direction::Right))
            nudge(*slider, d == Direction::Right ? 1 : -1);
        else if (engine::Widget* next = neighbour(*focus, d))
            setFocus(next);
    } else if (confirmPressed) {
        if (auto* button = dynamic_cast<engine::Button*>(focus)) button->click();
    }
}
