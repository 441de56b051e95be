#pragma once
// The mission panel before a story level: its start button starts the match music and the match.
// It names the level it opens (story title and level number) in `txtLevel`.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

class PanelMission : public engine::Behaviour {
public:
    engine::Handle<engine::Text> txtLevel;  // "PATH OF NINJA - LEVEL 1"

    void onEnable() override;

    void clickStart();
};
