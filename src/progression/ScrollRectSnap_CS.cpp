/*
 * Keeps one button of a horizontal list at the centre marker. Each update measures the buttons'
 * distances to the marker, notes the nearest, lets a focus move pick a button and, unless a drag
 * is on, eases the panel to its target. The target is chosen_ when focus or an arrow has set it,
 * else the nearest button; starting a drag clears chosen_. Updates do nothing until onStart has
 * found the objects it needs.
 */
#include "progression/ScrollRectSnap_CS.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFocus.h"

#include <cmath>

namespace {
const engine::ComponentType<ScrollRectSnap_CS> registration("ScrollRectSnap_CS", [](auto& t) {
    t.field("panel", &ScrollRectSnap_CS::panel)
        .field("bttn", &ScrollRectSnap_CS::bttn)
        .field("center", &ScrollRectSnap_CS::center)
        .field("distance", &ScrollRectSnap_CS::distance)
        .field("dragging", &ScrollRectSnap_CS::dragging)
        .field("bttnDistance", &ScrollRectSnap_CS::bttnDistance)
        .field("minButtonNum", &ScrollRectSnap_CS::minButtonNum)
        .op("StartDrag", &ScrollRectSnap_CS::StartDrag)
        .op("EndDrag", &ScrollRectSnap_CS::EndDrag)
        .op("MoveToNext", &ScrollRectSnap_CS::MoveToNext)
        .op("MoveToPrevious", &ScrollRectSnap_CS::MoveToPrevious);
});

// The x of an object's rectangle centre on its canvas (the world x of a widget).
float centreX(const engine::SceneObject& o) {
    const auto* rect = o.getComponent<engine::RectTransform>();
    return rect ? rect->canvasRect().center().x : o.transform().position().x;
}
}  // namespace

void ScrollRectSnap_CS::onStart() {
    distance.assign(bttn.size(), 0.0f);
    if (bttn.size() < 2 || !bttn[0] || !bttn[1] || !panel || !center) {
        engine::log::error(
            "ScrollRectSnap_CS: the list needs its content, its marker and at least two buttons");
        return;
    }
    // The spacing is measured between the first two buttons and cut to a whole number; the list
    // relies on the same spacing throughout.
    bttnDistance = static_cast<int>(
        std::fabs(bttn[1]->transform().localPosition().x - bttn[0]->transform().localPosition().x));
    focusMoves_ = engine::UiFocus::moves();
    ready_ = true;
}

void ScrollRectSnap_CS::followFocus() {
    // Reacts only when the move count changes, so a focus that stays put does not override a later
    // arrow press or drag.
    if (engine::UiFocus::moves() == focusMoves_) return;
    focusMoves_ = engine::UiFocus::moves();
    const engine::Widget* focus = engine::UiFocus::current();
    if (!focus) return;
    for (std::size_t i = 0; i < bttn.size(); ++i)
        if (bttn[i] && (&focus->object() == bttn[i].get() || focus->object().isDescendantOf(*bttn[i]))) {
            chosen_ = static_cast<int>(i);
            return;
        }
}

void ScrollRectSnap_CS::onUpdate() {
    if (!ready_ || !panel || !center) return;
    const float markerX = centreX(*center);
    int nearest = 0;
    for (std::size_t i = 0; i < bttn.size(); ++i) {
        // A missing button gets infinity, so that one which is present counts as nearer.
        distance[i] = bttn[i] ? std::fabs(markerX - centreX(*bttn[i])) : INFINITY;
        if (distance[i] <= distance[static_cast<std::size_t>(nearest)])
            nearest = static_cast<int>(i);  // ties: highest
    }
    minButtonNum = nearest;
    followFocus();
    // Focus was followed above, so a focus move made during a drag takes effect on release.
    if (dragging) return;
    const int target = chosen_ >= 0 ? chosen_ : minButtonNum;
    engine::Transform& t = panel->transform();
    engine::Vec3 p = t.localPosition();
    // Relies on button 0 being centred when the panel is at x 0: with a spacing of 300, button 2
    // needs the panel at -600.
    const float goal = -static_cast<float>(bttnDistance) * static_cast<float>(target);
    p.x += (goal - p.x) * std::fmin(1.0f, 10.0f * engine::timing().deltaTime());
    t.setLocalPosition(p);
}

void ScrollRectSnap_CS::StartDrag() {
    dragging = true;
    chosen_ = -1;
}

void ScrollRectSnap_CS::EndDrag() { dragging = false; }

void ScrollRectSnap_CS::MoveToNext() {
    // Counts from the chosen button before the nearest, so two quick presses go two buttons on
    // while the panel is still moving. At the last button nothing changes.
    const int from = chosen_ >= 0 ? chosen_ : minButtonNum;
    if (from + 1 < static_cast<int>(bttn.size())) chosen_ = from + 1;
}

void ScrollRectSnap_CS::MoveToPrevious() {
    const int from = chosen_ >= 0 ? chosen_ : minButtonNum;
    if (from > 0) chosen_ = from - 1;
}
