#pragma once
// The missions and stars of a level. The match end calls _setAllMisssion; the missions issue
// completes the class (missions, stars, replay coins). Until then the call is logged only.

#include "engine/core/Component.h"
#include "engine/core/Instance.h"

#include <string>

class MissionManager : public engine::Behaviour {
public:
    static engine::InstanceSlot<MissionManager> Instance;  // last wins, when created

    void onCreate() override;
    void onDestroy() override;

    void _setAllMisssion(bool won, const std::string& mode, const std::string& level);
};
