#include "match/SkillTextManager.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneLoader.h"
#include "engine/Transform.h"
#include "match/TitleSkillEffect.h"

engine::InstanceSlot<SkillTextManager> SkillTextManager::Instance;

namespace {
const engine::ComponentType<SkillTextManager> registration("SkillTextManager", [](auto& t) {
    t.field("pref", &SkillTextManager::pref)
        .field("Gos", &SkillTextManager::Gos)
        .field("maxNum", &SkillTextManager::maxNum);
});
}  // namespace

void SkillTextManager::onCreate() { Instance.claimLast(this); }

void SkillTextManager::onStart() {
    Gos.clear();
    if (pref.empty() || maxNum <= 0) return;
    Gos.reserve(static_cast<std::size_t>(maxNum));
    for (int i = 0; i < maxNum; ++i) {
        engine::SceneObject* copy = engine::SceneLoader::instantiate(engine::world(), pref.path, &object());
        if (!copy) {
            engine::log::error("SkillTextManager: cannot create the text template '{}'", pref.path);
            return;
        }
        copy->setName(copy->name() + std::to_string(i));
        copy->setActive(false);
        Gos.emplace_back(copy);
    }
}

void SkillTextManager::onDestroy() { Instance.release(this); }

void SkillTextManager::playEffect(engine::Vec3 position, const std::string& text) {
    for (std::size_t i = 0; i < Gos.size(); ++i) {
        engine::SceneObject* copy = Gos[i].get();
        if (!copy || copy->activeSelf()) continue;
        copy->transform().setPosition(
            engine::Vec3{position.x, position.y - 0.5f * static_cast<float>(i), 0.0f});
        copy->setActive(true);
        if (auto* effect = copy->getComponent<TitleSkillEffect>()) effect->SetText(text);
        return;
    }
}
