#include "match/CountdownReadyEffect.h"

#include "engine/SceneObject.h"
#include "engine/TypeRegistry.h"

namespace {
const engine::ComponentType<CountdownReadyEffect> registration("CountdownReadyEffect", [](auto& t) {
    t.field("txtNumber", &CountdownReadyEffect::txtNumber).field("anim", &CountdownReadyEffect::anim);
});
}  // namespace

void CountdownReadyEffect::onStart() {
    if (txtNumber) txtNumber->object().setActive(false);
}

void CountdownReadyEffect::setText(const std::string& text) {
    if (!txtNumber) return;
    txtNumber->setText(text);
    txtNumber->object().setActive(true);
    if (anim) anim->restart();
}
