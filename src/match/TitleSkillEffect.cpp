#include "match/TitleSkillEffect.h"

#include "engine/SceneObject.h"
#include "engine/TypeRegistry.h"

namespace {
const engine::ComponentType<TitleSkillEffect> registration("TitleSkillEffect");
}  // namespace

void TitleSkillEffect::SetText(const std::string& text) {
    shownText = text;
    stopAction(hideAction_);
    hideAction_ = startAction(delayHide());
}

engine::Task TitleSkillEffect::delayHide() {
    co_await engine::waitGameSeconds(1.0);
    object().setActive(false);
}
