#pragma once
// A pool of copies of one effect template, made when the pool is created; a request shows the
// first hidden copy at a position, and a copy hides itself when done. A full pool drops requests.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"

#include <vector>

class CreateObjectPooling : public engine::Behaviour {
public:
    engine::TemplateRef pref;                                      // the effect template (scene editor)
    std::vector<engine::Handle<engine::SceneObject>> objectsPool;  // the copies
    int maxnumOb = 5;                                              // pool size (scene editor)

    void onCreate() override;

    /// Fills the pool: maxnumOb hidden copies of pref under this object.
    void khoitao();
    /// Shows the first hidden copy at `position`, detached from the pool; nothing when all are busy.
    void _ChooseEffect(engine::Vec3 position);
};
