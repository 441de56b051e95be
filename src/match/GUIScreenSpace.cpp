#include "match/GUIScreenSpace.h"

#include "engine/TypeRegistry.h"

engine::InstanceSlot<GUIScreenSpace> GUIScreenSpace::Instance;

namespace {
const engine::ComponentType<GUIScreenSpace> registration("GUIScreenSpace", [](auto& t) {
    t.field("twoPlayer", &GUIScreenSpace::twoPlayer)
        .field("timer", &GUIScreenSpace::timer)
        .field("GUIPlay", &GUIScreenSpace::GUIPlay)
        .field("btnPause", &GUIScreenSpace::btnPause)
        .field("btnBoosters", &GUIScreenSpace::btnBoosters)
        .field("CanvasPlayerSecond", &GUIScreenSpace::CanvasPlayerSecond)
        .field("endLessMode", &GUIScreenSpace::endLessMode)
        .field("canvasJoyLeft", &GUIScreenSpace::canvasJoyLeft)
        .field("canvasJoyRight", &GUIScreenSpace::canvasJoyRight)
        .field("Pause", &GUIScreenSpace::Pause)
        .field("HealthBar", &GUIScreenSpace::HealthBar)
        .field("HealthBarEnemy", &GUIScreenSpace::HealthBarEnemy)
        .field("ExtraTimePopup", &GUIScreenSpace::ExtraTimePopup);
});
}  // namespace

void GUIScreenSpace::onCreate() {
    Instance.claimFirst(this);
    timer = 80.0f;
    endLessMode = false;
}

void GUIScreenSpace::onDestroy() { Instance.release(this); }

void GUIScreenSpace::startCountReady() {}
void GUIScreenSpace::setTextTime(int) {}
void GUIScreenSpace::setCoin(int) {}
void GUIScreenSpace::setTextOnWin() {}
void GUIScreenSpace::setTextOnLose() {}
void GUIScreenSpace::setTextSoloMode(const std::string&) {}
void GUIScreenSpace::setTextOnWin_Lose(const std::string&) {}
void GUIScreenSpace::setTextOnCompletedMode(const std::string&) {}
