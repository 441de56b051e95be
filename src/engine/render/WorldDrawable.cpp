/*
 * Keeps the single set of shown drawables; each one enters and leaves through its own
 * drawableSlot_, and leaves at the latest when destroyed.
 */
#include "engine/render/WorldDrawable.h"

namespace engine {

namespace {
ActiveSet<WorldDrawable>& shownDrawables() {
    static ActiveSet<WorldDrawable> set;
    return set;
}
}  // namespace

WorldDrawable::~WorldDrawable() { hideDrawable(); }

void WorldDrawable::showDrawable() { shownDrawables().insert(this, drawableSlot_); }

void WorldDrawable::hideDrawable() { shownDrawables().erase(drawableSlot_); }

const ActiveSet<WorldDrawable>& WorldDrawable::shown() { return shownDrawables(); }

}  // namespace engine
