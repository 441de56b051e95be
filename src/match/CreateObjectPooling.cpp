/*
 * Creates a fixed number of inactive effect copies up front and activates one for each request. A
 * copy counts as free again once something else deactivates it. The pool does not grow, so a
 * request made while every copy is active shows nothing.
 */
#include "match/CreateObjectPooling.h"

#include "engine/core/Limits.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/SceneLoader.h"
#include "engine/core/Transform.h"

#include <string>

namespace {
const engine::ComponentType<CreateObjectPooling> registration("CreateObjectPooling", [](auto& t) {
    t.field("pref", &CreateObjectPooling::pref)
        .field("objectsPool", &CreateObjectPooling::objectsPool)
        .field("maxnumOb", &CreateObjectPooling::maxnumOb, engine::FieldRange{0, engine::kMaxPoolSize});
});
}  // namespace

void CreateObjectPooling::onCreate() { khoitao(); }

void CreateObjectPooling::khoitao() {
    objectsPool.clear();
    if (pref.empty() || maxnumOb <= 0) return;
    objectsPool.reserve(static_cast<std::size_t>(maxnumOb));
    for (int i = 0; i < maxnumOb; ++i) {
        engine::SceneObject* copy = engine::SceneLoader::instantiate(engine::world(), pref.path, &object());
        if (!copy) {
            engine::log::error("CreateObjectPooling: cannot create the effect template '{}'", pref.path);
            // Copies made before the failure stay in the pool and remain usable.
            return;
        }
        copy->setName(copy->name() + std::to_string(i));
        copy->setActive(false);
        objectsPool.emplace_back(copy);
    }
}

void CreateObjectPooling::_ChooseEffect(engine::Vec3 position) {
    for (const auto& handle : objectsPool) {
        engine::SceneObject* copy = handle.get();
        if (!copy || copy->activeSelf()) continue;
        // Placed and detached before activation, so the copy does not start at its former place,
        // and later moves of the pool's object don't carry it along.
        copy->transform().setPosition(position);
        copy->setParent(nullptr);
        copy->setActive(true);
        return;
    }
}
