/*
 * Disables the Text component beside it, through a registered operation or after a five-second
 * wait; both paths end in the same method, so whichever comes second changes nothing.
 */
#include "match/RemoveText.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/core/TypeRegistry.h"

namespace {
const engine::ComponentType<RemoveText> registration("RemoveText", [](auto& t) {
    t.op("RemovetextNw", &RemoveText::RemovetextNw);
});
}  // namespace

void RemoveText::onStart() { startAction(delayRemove()); }

engine::Task RemoveText::delayRemove() {
    co_await engine::waitGameSeconds(5.0);
    RemovetextNw();
}

void RemoveText::RemovetextNw() {
    if (auto* text = object().getComponent<engine::Text>()) text->setEnabled(false);
}
