#pragma once
// What the two floating-text managers share: a pool of text copies made from a template when the
// scene starts, shown one at a time near a point. Texts shown while earlier ones are still up
// stack downwards by half a unit per pool slot. SkillTextManager and TextCoinManager differ only in
// what they show and in their own `Instance`.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"

#include <string>
#include <vector>

class FloatingTextPool : public engine::Behaviour {
public:
    engine::TemplateRef pref;  // template of a text object carrying a TitleSkillEffect (scene editor)
    std::vector<engine::Handle<engine::SceneObject>> Gos;  // the copies
    int maxNum = 5;                                        // pool size (scene editor)

    void onStart() override;

    /// Shows `text` near `position` on the first hidden copy; nothing when all are busy.
    void playEffect(engine::Vec3 position, const std::string& text);

protected:
    explicit FloatingTextPool(const char* kind) : kind_(kind) {}

private:
    const char* kind_;  // the manager's name, for the log
};
