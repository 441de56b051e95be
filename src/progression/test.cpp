/*
 * Polls the stored coin count each frame and writes it to the Text on the same object when the
 * digits differ.
 */
#include "progression/test.h"

#include "engine/core/Engine.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Text.h"

#include <cstdio>

namespace {
const engine::ComponentType<test> registration("test",
                                               [](auto& t) { t.field("isCoinCount", &test::isCoinCount); });
}  // namespace

void test::onUpdate() {
    if (!isCoinCount) return;
    auto* text = object().getComponent<engine::Text>();
    if (!text) return;
    // Large enough for the longest 32-bit value, -2147483648: 11 characters and the end mark.
    char value[16];
    std::snprintf(value, sizeof value, "%d", engine::prefs().getInt("TotalCoins", 0));
    if (text->text != value) text->text.assign(value);
}
