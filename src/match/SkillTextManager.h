#pragma once
// Pooled floating texts: the name of a hit and the skill used (see FloatingTextPool).

#include "engine/core/Instance.h"
#include "match/FloatingTextPool.h"

class SkillTextManager : public FloatingTextPool {
public:
    static engine::InstanceSlot<SkillTextManager> Instance;  // last wins, when created

    SkillTextManager() : FloatingTextPool("SkillTextManager") {}

    void onCreate() override;
    void onDestroy() override;
};
