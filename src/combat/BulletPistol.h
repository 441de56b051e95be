#pragma once
// A pooled bullet: flies straight along its own x axis at constant speed once fired, and switches
// itself off on a platform. A fighter part it hits treats it as a hazard and switches it off too.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class BulletPistol : public engine::Component {
public:
    float moveSpeed = 20.0f;  // (S) units per second
    bool shooted = false;     // flying

    void onUpdate() override;
    void onDisable() override;
    void onTriggerBegin(const engine::TriggerContact& trigger) override;

    /// Places the bullet at `pos`, turns it to the direction and marks it flying.
    void SetOnStart(engine::Vec3 pos, engine::Vec2 direction);
};
