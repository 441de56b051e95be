/*
 * Shows a text over a fixed world point and hides it after one second of game time. SetText
 * records the point and starts the timer, onLateUpdate re-projects the point through the main
 * camera, and either delayHide or hideNow ends the display.
 */
#include "match/TitleSkillEffect.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace {
const engine::ComponentType<TitleSkillEffect> registration("TitleSkillEffect", [](auto& t) {
    t.field("txtTitle", &TitleSkillEffect::txtTitle).field("anim", &TitleSkillEffect::anim);
});
}  // namespace

void TitleSkillEffect::SetText(const std::string& text) {
    worldPosition = transform().position();
    shownAt = engine::Engine::current().time().gameTime();
    if (txtTitle) txtTitle->setText(text);
    if (anim) anim->restart();
    // The old timer must go first: texts set at 10.0 and 10.6 would otherwise vanish at 11.0
    // instead of 11.6.
    stopAction(hideAction_);
    hideAction_ = startAction(delayHide());
    // Places the text right away instead of leaving it at its former spot until the next late
    // update.
    onLateUpdate();
}

void TitleSkillEffect::onLateUpdate() {
    // Keep the text over its world position while the camera moves.
    engine::Camera* camera = engine::Camera::main();
    engine::Canvas* canvas = txtTitle ? txtTitle->canvas() : nullptr;
    if (!camera || !canvas || !txtTitle) return;
    const engine::Vec2 c = canvas->screenToCanvas(camera->worldToScreenPoint(worldPosition));
    engine::SceneObject& shown = txtTitle->object();
    shown.transform().setLocalPosition(engine::Vec3{c.x, c.y + lift, 0.0f});
}

void TitleSkillEffect::hideNow() {
    stopAction(hideAction_);
    if (anim) anim->restart();
    if (anim) anim->stop();
    object().setActive(false);
}

// Ends like hideNow but stops no action, because it is itself the one held in hideAction_.
engine::Task TitleSkillEffect::delayHide() {
    co_await engine::waitGameSeconds(1.0);
    if (anim) anim->restart();
    if (anim) anim->stop();
    object().setActive(false);
}
