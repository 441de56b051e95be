#pragma once
// The pause screen's title: "USE BOOSTERS" (and no resume or menu buttons) when the boosters button
// opened it, "GAME PAUSE" otherwise.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

#include <vector>

class HidePauseScreenBtns : public engine::Behaviour {
public:
    std::vector<engine::Handle<engine::SceneObject>> PauseBtns;  // the two buttons (scene editor)
    engine::Handle<engine::Text> Title;  // "PanelSilver_Frame/TitlePause", found when enabled

    void onEnable() override;
};
