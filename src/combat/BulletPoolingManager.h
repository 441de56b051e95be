#pragma once
// The scene's bullets: made once before the first frame, fired by guns from the pool, never created
// or destroyed during play. A full pool drops shots silently.

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Instance.h"
#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"

#include <vector>

class BulletPistol;

class BulletPoolingManager : public engine::Component {
public:
    static engine::InstanceSlot<BulletPoolingManager> Instance;  // last wins, before the first frame
    engine::TemplateRef prefBullet;                              // (S) the bullet to copy
    std::vector<engine::Handle<engine::SceneObject>> go;         // the pooled bullets
    std::vector<engine::Handle<BulletPistol>> bulletPistol;      // their behaviours, same order
    int numberBullet = 10;                                       // (S) pool size
    engine::Handle<engine::AudioSource> ad;                      // (S) shot sound

    void onStart() override;
    void onDestroy() override;

    /// Fires the first bullet that is not flying; nothing when all are.
    void _ChooseBullet(engine::Vec3 pos, engine::Vec2 direction);
    void playSound();
};
