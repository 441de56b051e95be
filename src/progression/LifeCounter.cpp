#include "progression/LifeCounter.h"

#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "engine/TypeRegistry.h"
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
