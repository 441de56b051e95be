/*
 * Reuses a fixed set of text copies, with the active flag of a copy as the sole record that it is
 * in use. playEffect first tries to restart a copy with the same text; failing that it takes the
 * first hidden slot, makes room under maxShown, places the copy, works out its lift and starts the
 * text. The age, place and lift of a shown text are read back from its TitleSkillEffect.
 */
#include "match/FloatingTextPool.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/SceneLoader.h"
#include "match/TitleSkillEffect.h"

#include <algorithm>
#include <cmath>

void FloatingTextPool::onStart() {
    Gos.clear();
    if (pref.empty() || maxNum <= 0) return;
    Gos.reserve(static_cast<std::size_t>(maxNum));
    for (int i = 0; i < maxNum; ++i) {
        engine::SceneObject* copy = engine::SceneLoader::instantiate(engine::world(), pref.path, &object());
        if (!copy) {
            engine::log::error("{}: cannot create the text template '{}'", kind_, pref.path);
            // The pool keeps the copies made so far and works with that smaller number.
            return;
        }
        copy->setName(copy->name() + std::to_string(i));
        copy->setActive(false);
        Gos.emplace_back(copy);
    }
}

void FloatingTextPool::playEffect(engine::Vec3 position, const std::string& text) {
    const double now = engine::Engine::current().time().gameTime();
    if (engine::SceneObject* same = shownCopyLike(position, text, now)) {
        if (auto* effect = same->getComponent<TitleSkillEffect>())
            effect->SetText(text);  // up again, from the start
        return;
    }
    for (std::size_t i = 0; i < Gos.size(); ++i) {
        engine::SceneObject* copy = Gos[i].get();
        if (!copy || copy->activeSelf()) continue;
        // With maxShown 3 and three up, one is hidden so that the new copy makes three again. This
        // comes after a hidden copy is found, so a request to a full pool hides nothing.
        retireOldestBeyond(maxShown - 1);
        // For slot 2 and y 4 the copy goes to 4 - 0.5 * 2 = 3.
        const engine::Vec3 at{position.x, position.y - 0.5f * static_cast<float>(i), 0.0f};
        copy->transform().setPosition(at);
        copy->setActive(true);
        if (auto* effect = copy->getComponent<TitleSkillEffect>()) {
            effect->lift = rise + liftFor(at, *copy);
            effect->SetText(text);
        }
        return;
    }
}

engine::SceneObject* FloatingTextPool::shownCopyLike(engine::Vec3 position, const std::string& text,
                                                     double now) const {
    for (const auto& handle : Gos) {
        engine::SceneObject* copy = handle.get();
        if (!copy || !copy->activeSelf()) continue;
        const auto* effect = copy->getComponent<TitleSkillEffect>();
        if (!effect || !effect->txtTitle || effect->txtTitle->text != text) continue;
        // A text exactly 0.4 seconds old or 2 units away still merges.
        if (now - effect->shownAt > kMergeSeconds) continue;
        if ((effect->worldPosition - position).xy().length() > kMergeDistance) continue;
        return copy;
    }
    return nullptr;
}

// Hides the copies shown longest ago until at most `allowed` are up.
void FloatingTextPool::retireOldestBeyond(int allowed) {
    // Hides one copy per pass and counts again, so hideNow has to leave its copy inactive for the
    // loop to end.
    for (;;) {
        int up = 0;
        engine::SceneObject* oldest = nullptr;
        double oldestAt = 0.0;
        for (const auto& handle : Gos) {
            engine::SceneObject* copy = handle.get();
            if (!copy || !copy->activeSelf()) continue;
            ++up;
            const auto* effect = copy->getComponent<TitleSkillEffect>();
            const double at = effect ? effect->shownAt : 0.0;
            if (!oldest || at < oldestAt) {
                oldest = copy;
                oldestAt = at;
            }
        }
        if (up <= std::max(allowed, 0) || !oldest) return;
        if (auto* effect = oldest->getComponent<TitleSkillEffect>())
            effect->hideNow();
        else
            oldest->setActive(false);
    }
}

// A line above the highest copy still up near `position`, so that the new one covers none.
float FloatingTextPool::liftFor(engine::Vec3 position, const engine::SceneObject& self) const {
    float lift = 0.0f;
    for (const auto& handle : Gos) {
        const engine::SceneObject* copy = handle.get();
        if (!copy || copy == &self || !copy->activeSelf()) continue;
        const auto* effect = copy->getComponent<TitleSkillEffect>();
        if (!effect) continue;
        const engine::Vec2 d = (effect->worldPosition - position).xy();
        if (std::fabs(d.x) > 2.0f * kMergeDistance || std::fabs(d.y) > kMergeDistance) continue;
        // Stored lifts include rise, which playEffect adds again, so it is taken off here: with
        // rise 20 and lineHeight 64, a neighbour at 84 gives 84 - 20 + 64 = 128, and the new copy
        // stands at 148.
        lift = std::max(lift, effect->lift - rise + lineHeight);
    }
    return lift;
}
