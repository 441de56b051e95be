/*
 * Moves its object between two parents, the fighter root and that root's "HeadPlayer" child. Both
 * are looked up once at the start, because after the first move the object's own parent is no
 * longer the root.
 */
#include "combat/AutoCheckOut.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"

namespace {
const engine::ComponentType<AutoCheckOut> registration("AutoCheckOut");
}  // namespace

void AutoCheckOut::onStart() {
    _parent = object().parent();
    headPlayer = _parent ? _parent->findChild("HeadPlayer") : nullptr;
}

void AutoCheckOut::_findParentHead() {
    engine::SceneObject* head = headPlayer.get();
    if (!head) return;
    object().setParent(head, true);
    object().transform().setLocalPosition({0.0f, 0.0f, 0.0f});
}

// Does nothing when the object started without a parent.
void AutoCheckOut::findParentPlayer() {
    engine::SceneObject* root = _parent.get();
    if (!root) return;
    object().setParent(root, true);
    object().transform().setLocalPosition({0.0f, -2.71f, 0.0f});
}
