#pragma once
// Pooled floating texts: the coin reward of a kill.
// Texts shown while earlier ones are still up stack downwards by half a unit per pool slot.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Instance.h"
#include "engine/Math.h"
#include "engine/SceneObject.h"
#include "engine/TypeRegistry.h"

#include <string>
#include <vector>

class TextCoinManager : public engine::Behaviour {
public:
    static engine::InstanceSlot<TextCoinManager> Instance;  // last wins, when created
    engine::TemplateRef pref;  // template of a text object carrying a TitleSkillEffect (scene editor)
    std::vector<engine::Handle<engine::SceneObject>> Gos;  // the copies
    int maxNum = 5;                                        // pool size (scene editor)

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

    /// Shows `text` near `position` on the first hidden copy; nothing when all are busy.
    void playEffect(engine::Vec3 position, const std::string& text);
};
