/*
 * Keeps one shared TextCoinManager reachable through Instance and registers the pool's settings as
 * named fields; the pooling itself comes from the FloatingTextPool base.
 */
#include "match/TextCoinManager.h"

#include "core/CoreState.h"
#include "engine/core/Limits.h"

engine::InstanceSlot<TextCoinManager> TextCoinManager::Instance;

namespace {
// Its row in the table of process-wide state (core/CoreState.h).
CoreState::StartValue resetInstance{"TextCoinManager::Instance", TextCoinManager::Instance};

const engine::ComponentType<TextCoinManager> registration("TextCoinManager", [](auto& t) {
    // The accepted ranges differ at the bottom: maxNum may be 0, while maxShown must be at least
    // 1.
    t.field("pref", &TextCoinManager::pref)
        .field("Gos", &TextCoinManager::Gos)
        .field("maxNum", &TextCoinManager::maxNum, engine::FieldRange{0, engine::kMaxPoolSize})
        .field("maxShown", &TextCoinManager::maxShown, engine::FieldRange{1, engine::kMaxPoolSize})
        .field("lineHeight", &TextCoinManager::lineHeight)
        .field("rise", &TextCoinManager::rise);
});
}  // namespace

void TextCoinManager::onCreate() { Instance.claimLast(this); }

// Pairs with the claim in onCreate, so the slot does not go on naming a destroyed manager.
void TextCoinManager::onDestroy() { Instance.release(this); }
