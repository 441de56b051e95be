#include "match/TextCoinManager.h"

engine::InstanceSlot<TextCoinManager> TextCoinManager::Instance;

namespace {
const engine::ComponentType<TextCoinManager> registration("TextCoinManager", [](auto& t) {
    t.field("pref", &TextCoinManager::pref)
        .field("Gos", &TextCoinManager::Gos)
        .field("maxNum", &TextCoinManager::maxNum);
});
}  // namespace

void TextCoinManager::onCreate() { Instance.claimLast(this); }

void TextCoinManager::onDestroy() { Instance.release(this); }
