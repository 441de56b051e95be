/*
 * Moves the main camera in a straight line to a chosen target, one step per update, and then
 * returns it to rest. PlayEffect picks the target and raises the flag; onUpdate does the moving
 * and lowers the flag on arrival.
 */
#include "progression/EffectFadeCamera.h"

#include "core/CoreState.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

engine::InstanceSlot<EffectFadeCamera> EffectFadeCamera::Instance;

namespace {
// Its row in the table of process-wide state (core/CoreState.h).
CoreState::StartValue resetInstance{"EffectFadeCamera::Instance", EffectFadeCamera::Instance};

const engine::ComponentType<EffectFadeCamera> registration("EffectFadeCamera", [](auto& t) {
    t.field("From", &EffectFadeCamera::From)
        .field("To", &EffectFadeCamera::To)
        .field("duration", &EffectFadeCamera::duration)
        .field("playEffect", &EffectFadeCamera::playEffect)
        .field("target", &EffectFadeCamera::target)
        .op("PlayEffect", &EffectFadeCamera::PlayEffect);
});
}  // namespace

void EffectFadeCamera::onStart() {
    camMain = engine::Camera::main();
    Instance.claimLast(this);
}

void EffectFadeCamera::onDestroy() { Instance.release(this); }

void EffectFadeCamera::PlayEffect(int index) {
    if (index < 0 || index >= static_cast<int>(To.size())) {
        engine::log::error("EffectFadeCamera: no swoop target {}", index);
        return;
    }
    // A call during a swoop redirects it from wherever the camera is.
    target = To[static_cast<std::size_t>(index)];
    playEffect = true;
}

void EffectFadeCamera::onUpdate() {
    if (!playEffect || !camMain) return;
    engine::Transform& cam = camMain->object().transform();
    const engine::Vec3 p = cam.position();
    const engine::Vec3 d = target - p;
    const float dist = d.length();
    // Steps are cut short at the target, so it is not overshot: from 1.2 units away with a step of
    // 0.5, the camera moves 0.5, 0.5 and then the last 0.2.
    if (dist > duration && dist > 0.0f)
        cam.setPosition(p + d * (duration / dist));
    else
        cam.setPosition(target);
    // Tested after the move, so arrival and the jump back to `From` fall in the same update.
    if ((target - cam.position()).length() <= 0.1f) {
        playEffect = false;
        cam.setPosition(From);
    }
}
