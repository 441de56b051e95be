/*
 * Fills the panel's label from the story title and level name in RAMMode whenever it is enabled,
 * so RAMMode must be set before the panel is shown; the start button switches the music, starts
 * the match and hides the panel.
 */
#include "progression/PanelMission.h"

#include "core/MatchPorts.h"
#include "core/RAMMode.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "progression/MusicManager.h"
#include "progression/TapSound.h"

#include <cctype>

namespace {
const engine::ComponentType<PanelMission> registration("PanelMission", [](auto& t) {
    t.field("txtLevel", &PanelMission::txtLevel).op("clickStart", &PanelMission::clickStart);
});

std::string upper(std::string text) {
    // toupper is defined only for unsigned char values and EOF, so a negative char must be cast
    // first.
    for (char& ch : text)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return text;
}
}  // namespace

void PanelMission::onEnable() {
    if (txtLevel) txtLevel->setText(upper(RAMMode::nameUI) + " - LEVEL " + RAMMode::nameLevel);
}

void PanelMission::clickStart() {
    TapSound::play();
    if (MusicManager* music = MusicManager::Instance.get()) {
        music->stopMusic();
        music->playClipBG();
    }
    matchlinks::startMatch();
    object().setActive(false);
}
