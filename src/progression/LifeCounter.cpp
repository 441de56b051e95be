/*
 * Takes the number from GetLife(), so updating the label also cuts and stores lives above the cap;
 * the text is touched only when the digits differ.
 */
#include "progression/LifeCounter.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/core/TypeRegistry.h"
#include "progression/LifeControl.h"

#include <cstdio>

namespace {
const engine::ComponentType<LifeCounter> registration("LifeCounter");
}  // namespace

void LifeCounter::onUpdate() {
    auto* text = object().getComponent<engine::Text>();
    if (!text) return;
    char value[16];
    std::snprintf(value, sizeof value, "%d", LifeControl::GetLife());
    if (text->text != value) text->text.assign(value);
}
