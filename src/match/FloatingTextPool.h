#pragma once
// What the two floating-text managers share: a pool of text copies made from a template when the
// scene starts, shown one at a time near a point. Texts shown while earlier ones are still up
// stack downwards by half a unit per pool slot. SkillTextManager and TextCoinManager differ only in
// what they show and in their own `Instance`.
//
// So that a flurry of blows stays readable: the same text asked for again near a copy still up
// (within kMergeSeconds of game time and kMergeDistance world units) restarts that copy instead of
// piling a second one on it; at most `maxShown` copies are up at once (the oldest makes way); and
// a copy that would cover one still up near it is lifted a line above it on the screen. Every copy
// is drawn `rise` canvas units above its point.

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
    int maxShown = 3;                                      // copies up at once
    float lineHeight = 64.0f;                              // canvas units a covered copy is lifted by
    float rise = 0.0f;  // canvas units every copy stands above its point (clear of the fighters)

    static constexpr double kMergeSeconds = 0.4;   // game seconds
    static constexpr float kMergeDistance = 2.0f;  // world units

    void onStart() override;

    /// Shows `text` near `position` on the first hidden copy; nothing when all are busy.
    void playEffect(engine::Vec3 position, const std::string& text);

protected:
    explicit FloatingTextPool(const char* kind) : kind_(kind) {}

private:
    engine::SceneObject* shownCopyLike(engine::Vec3 position, const std::string& text, double now) const;
    void retireOldestBeyond(int allowed);
    float liftFor(engine::Vec3 position, const engine::SceneObject& copy) const;

    const char* kind_;  // the manager's name, for the log
};
