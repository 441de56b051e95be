#pragma once
// The pause screen's title: "USE BOOSTERS" (and no resume or menu buttons) when the boosters button
// opened it, "GAME PAUSE" otherwise.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"

#include <vector>

class HidePauseScreenBtns : public engine::Behaviour {
public:
    std::vector<engine::Handle<engine::SceneObject>> PauseBtns;  // the two buttons (scene editor)
    engine::Handle<engine::Text> Title;  // "PanelSilver_Frame/TitlePause", found when enabled

    void onEnable() override;
};
