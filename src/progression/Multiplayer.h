#pragma once
// The two-player panels of the main menu: the versus choice (fists or boxers) behind the lives
// check, and the loads of the two two-player scenes.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Instance.h"
#include "engine/core/SceneObject.h"

#include <string>

class Multiplayer : public engine::Behaviour {
public:
    static engine::InstanceSlot<Multiplayer> Instance;   // last wins, before the first frame
    engine::Handle<engine::SceneObject> GUIMultiplayer;  // two-player choice panel
    engine::Handle<engine::SceneObject> GUIVersus;       // the classic and boxer buttons
    engine::Handle<engine::SceneObject> panelBlock;      // swallows taps while a scene loads
    engine::Handle<engine::SceneObject> NoLifeMsg;       // the no-lives message

    void onStart() override;
    void onDestroy() override;

    void clickMultiplayer();
    void clickVersus();
    void back_versus();
    void back_multiplayer();
    void click_classic();
    void click_Boxer();

    engine::Task delayLoad(std::string scene);

private:
    void load(const char* scene);
};
