/*
 * Builds a fixed set of inactive bullets at the start and hands them out on request. A bullet's
 * active state is the only record of whether it is free: firing switches it on, and whatever
 * switches it off returns it to the pool. The objects and their behaviours sit in two lists that
 * share one index.
 */
#include "combat/BulletPoolingManager.h"

#include "combat/BulletPistol.h"
#include "core/CoreState.h"
#include "engine/core/Limits.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/SceneObject.h"
#include "engine/data/SceneLoader.h"

engine::InstanceSlot<BulletPoolingManager> BulletPoolingManager::Instance;

namespace {
// Its row in the table of process-wide state (core/CoreState.h).
CoreState::StartValue resetInstance{"BulletPoolingManager::Instance", BulletPoolingManager::Instance};

const engine::ComponentType<BulletPoolingManager> registration("BulletPoolingManager", [](auto& t) {
    t.field("prefBullet", &BulletPoolingManager::prefBullet)
        .field("numberBullet", &BulletPoolingManager::numberBullet, engine::FieldRange{0, engine::kMaxPoolSize})
        .field("ad", &BulletPoolingManager::ad);
});
}  // namespace

void BulletPoolingManager::onStart() {
    // Sound is on only when the stored value is 1; with no entry the source is muted.
    if (engine::AudioSource* source = ad.get()) source->mute = engine::prefs().getInt("SOUND", 0) != 1;
    Instance.claimLast(this);
    go.clear();
    bulletPistol.clear();
    // Checked before the casts below, where a negative number would turn into a huge size to
    // reserve.
    if (numberBullet < 0) {
        engine::log::warning("BulletPoolingManager: pool size {} is below zero; no bullets", numberBullet);
        return;
    }
    go.reserve(static_cast<std::size_t>(numberBullet));
    bulletPistol.reserve(static_cast<std::size_t>(numberBullet));
    for (int i = 0; i < numberBullet; ++i) {
        engine::SceneObject* bullet = engine::SceneLoader::instantiate(engine::world(), prefBullet.path);
        // The bullets made so far stay usable as a smaller pool.
        if (!bullet) return;  // the loader has logged why
        bullet->setActive(false);
        go.emplace_back(bullet);
        // Added even when the template has no such behaviour, so both lists keep the same length
        // and order.
        bulletPistol.emplace_back(bullet->getComponent<BulletPistol>());
    }
}

void BulletPoolingManager::onDestroy() { Instance.release(this); }

// Takes the first inactive bullet in list order. Destroyed ones are skipped, and with none free
// the call ends without effect.
void BulletPoolingManager::_ChooseBullet(engine::Vec3 pos, engine::Vec2 direction) {
    for (std::size_t i = 0; i < go.size(); ++i) {
        engine::SceneObject* bullet = go[i].get();
        if (!bullet || bullet->activeSelf()) continue;
        bullet->setActive(true);
        if (BulletPistol* behaviour = bulletPistol[i].get()) behaviour->SetOnStart(pos, direction);
        return;
    }
}

void BulletPoolingManager::playSound() {
    engine::AudioSource* source = ad.get();
    if (source) source->playOneShot();  // its cue (a variant each shot) or its clip
}
