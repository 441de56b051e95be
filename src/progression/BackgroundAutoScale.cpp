/*
 * Stretches a sprite to fill the view of the main orthographic camera, each axis on its own, so
 * proportions may change. It fits on enabling, once more shortly after the start, and in each late
 * update while _update is set.
 */
#include "progression/BackgroundAutoScale.h"

#include "core/RealTimeWait.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"

namespace {
const engine::ComponentType<BackgroundAutoScale> registration("BackgroundAutoScale", [](auto& t) {
    t.field("noneX", &BackgroundAutoScale::noneX)
        .field("noneY", &BackgroundAutoScale::noneY)
        .field("_update", &BackgroundAutoScale::_update);
});
}  // namespace

void BackgroundAutoScale::onStart() { startAction(delayFit()); }

engine::Task BackgroundAutoScale::delayFit() {
    co_await WaitForRealSeconds(0.05f);
    fit();
}

void BackgroundAutoScale::onEnable() { fit(); }

void BackgroundAutoScale::onLateUpdate() {
    if (_update) fit();
}

void BackgroundAutoScale::fit() {
    auto* sprite = object().getComponent<engine::SpriteRenderer>();
    if (!sprite) return;
    engine::Transform& t = object().transform();
    // Each fit begins from scale 1 rather than from the last result; an axis switched off by noneX
    // or noneY stays at 1.
    t.setLocalScale({1.0f, 1.0f, 1.0f});
    const engine::Camera* camera = engine::Camera::main();
    const engine::Vec2 bounds = sprite->boundsSize();
    // Guards the divisions below; written as negations, the tests also reject NaN.
    if (!camera || !(bounds.x > 0.0f) || !(bounds.y > 0.0f)) return;
    const float o = camera->orthographicSize;
    const auto W = static_cast<float>(engine::Screen::width());
    const auto H = static_cast<float>(engine::Screen::height());
    if (!noneX) {
        engine::Vec3 s = t.localScale();
        // The view is 2 * o high and W / H times as wide: o = 5 on 1600 x 800 gives 20 units, so a
        // sprite 10 wide gets scale 2.
        s.x = (2.0f * o / H * W) / bounds.x;
        xWidth = s;
        t.setLocalScale(s);
    }
    if (!noneY) {
        engine::Vec3 s = t.localScale();
        s.y = 2.0f * o / bounds.y;
        yHeight = s;
        t.setLocalScale(s);
    }
}
