#include "match/FloatingTextPool.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/SceneLoader.h"
#include "engine/core/Transform.h"
#include "match/TitleSkillEffect.h"

void FloatingTextPool::onStart() {
    Gos.clear();
    if (pref.empty() || maxNum <= 0) return;
    Gos.reserve(static_cast<std::size_t>(maxNum));
    for (int i = 0; i < maxNum; ++i) {
        engine::SceneObject* copy = engine::SceneLoader::instantiate(engine::world(), pref.path, &object());
        if (!copy) {
            engine::log::error("{}: cannot create the text template '{}'", kind_, pref.path);
            return;
        }
        copy->setName(copy->name() + std::to_string(i));
        copy->setActive(false);
        Gos.emplace_back(copy);
    }
}

void FloatingTextPool::playEffect(engine::Vec3 position, const std::string& text) {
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
