#pragma once
// The story selection of the main menu. The menus issue builds its buttons and unlocking; the
// match flow reads a story's record by key (the continue panel). Until then the records are the
// ones in RAMMode.MODEINFOS.

#include "core/MODEINFO.h"
#include "engine/core/Component.h"
#include "engine/core/Instance.h"

#include <string>

class SelectModeManager : public engine::Behaviour {
public:
    static engine::InstanceSlot<SelectModeManager> Instance;  // last wins, when created

    void onCreate() override;
    void onDestroy() override;

    /// The record of the story `key` (RAMMode's current one when none matches).
    MODEINFO GetInfoMode(const std::string& key);
};
