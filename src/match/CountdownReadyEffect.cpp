#include "match/CountdownReadyEffect.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"

namespace {
const engine::ComponentType<CountdownReadyEffect> registration("CountdownReadyEffect", [](auto& t) {
    t.field("txtNumber", &CountdownReadyEffect::txtNumber).field("anim", &CountdownReadyEffect::anim);
});
}  // namespace

void CountdownReadyEffect::onStart() {
    // A countdown shown for the first time runs its first setText ("3") in the same frame, before
    // this first-frame hook: hiding the text then would leave the "3" up for a single frame.
    if (txtNumber && !textSet_) txtNumber->object().setActive(false);
}

void CountdownReadyEffect::setText(const std::string& text) {
    textSet_ = true;
    if (!txtNumber) return;
    txtNumber->setText(text);
    txtNumber->object().setActive(true);
    if (anim) anim->restart();
}
