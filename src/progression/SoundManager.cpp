#include "progression/SoundManager.h"

#include "engine/TypeRegistry.h"

engine::InstanceSlot<SoundManager> SoundManager::Instance;

namespace {
const engine::ComponentType<SoundManager> registration("SoundManager");
}  // namespace

void SoundManager::onStart() { Instance.claimLast(this); }

void SoundManager::onDestroy() { Instance.release(this); }

void SoundManager::playClipDame() {}

void SoundManager::playClipHit() {}

void SoundManager::playClip_Dead() {}
