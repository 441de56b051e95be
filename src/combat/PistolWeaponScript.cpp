/*
 * Counts held time in onUpdate and starts the firing coroutine when it passes timeShoot. firing
 * kicks the weapon through Stick, shows the muzzle flash and calls fire, which gets its bullet
 * from the shared pool.
 */
#include "combat/PistolWeaponScript.h"

#include "combat/BulletPoolingManager.h"
#include "combat/StickWeaponScript.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"

namespace {

const engine::ComponentType<PistolWeaponScript> registration("PistolWeaponScript", [](auto& t) {
    t.field("MAC10", &PistolWeaponScript::MAC10)
        .field("Stick", &PistolWeaponScript::Stick)
        .field("sprMuzz", &PistolWeaponScript::sprMuzz)
        .field("posStart", &PistolWeaponScript::posStart)
        .field("posEnd", &PistolWeaponScript::posEnd)
        .field("posDirectionAdForce", &PistolWeaponScript::posDirectionAdForce)
        .op("_Shoot", &PistolWeaponScript::_Shoot);
});

engine::Vec2 pos2(const engine::SceneObject& o) { return o.transform().position().xy(); }

}  // namespace

void PistolWeaponScript::onStart() {
    setMuzzle(false);
    // A random interval per gun keeps several guns from firing in step.
    timeShoot = engine::Random::shared().floatInclusive(1.2f, 1.6f);
}

void PistolWeaponScript::onUpdate() {
    const StickWeaponScript* weapon = Stick.get();
    // The timer stands still while the weapon is not in use, so the next holder continues the old
    // count.
    if (!weapon || !weapon->used) return;
    timer += engine::timing().deltaTime();
    if (timer > timeShoot) {
        _Shoot();
        timer = 0.0f;
    }
}

void PistolWeaponScript::_Shoot() { startAction(firing()); }

void PistolWeaponScript::setMuzzle(bool on) {
    if (engine::SpriteRenderer* flash = sprMuzz.get()) flash->setEnabled(on);
}

// Aims from posStart to posEnd as they stand now; without a pool or either point no bullet is
// sent.
void PistolWeaponScript::fire() {
    BulletPoolingManager* pool = BulletPoolingManager::Instance.get();
    const engine::SceneObject* start = posStart.get();
    const engine::SceneObject* end = posEnd.get();
    if (!pool || !start || !end) return;
    pool->_ChooseBullet(start->transform().position(), pos2(*end) - pos2(*start));
}

engine::Task PistolWeaponScript::firing() {
    engine::Vec2 d;
    // Read once before the wait: the weapon is kicked with -d first and with d 0.8 s later, even
    // if the gun has turned meanwhile.
    if (const engine::SceneObject* point = posDirectionAdForce.get()) d = pos2(*point) - pos2(object());
    if (StickWeaponScript* weapon = Stick.get()) weapon->addFoce_Pistol_01(-d);
    co_await engine::waitGameSeconds(0.8);
    if (StickWeaponScript* weapon = Stick.get()) weapon->addFoce_Pistol(d);
    setMuzzle(true);
    co_await engine::waitEndOfFrame();
    if (BulletPoolingManager* pool = BulletPoolingManager::Instance.get()) pool->playSound();
    co_await engine::waitGameSeconds(0.1);
    fire();
    // Adding up the waits, a single shot leaves about 0.9 s after the start; a MAC10 fires again
    // at about 1.0 and 1.1 s and keeps the flash on until about 1.2 s.
    if (!MAC10) {
        setMuzzle(false);
        co_return;
    }
    co_await engine::waitGameSeconds(0.1);
    fire();
    co_await engine::waitGameSeconds(0.1);
    fire();
    co_await engine::waitGameSeconds(0.1);
    setMuzzle(false);
}
