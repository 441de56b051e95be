#pragma once
// The continue panel of the main menu: resumes at the story level played last (the continue point
// every fight scene records when it opens) and shows the best endless kill count.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

#include <string>

class ContinueScript : public engine::Behaviour {
public:
    engine::Handle<engine::Text> txtInfo;             // scene editor
    engine::Handle<engine::Text> txtbestKIll;         // scene editor
    std::string modeName;                             // stored story key
    int levelName = 0;                                // stored level
    int bestkill = 0;                                 // stored best endless kill count
    bool continueLevel = false;                       // a continue point exists
    engine::Handle<engine::SceneObject> ContinueBtn;  // scene editor
    engine::Handle<engine::SceneObject> NoLifeMsg;    // scene editor

    void onStart() override;
    void OnClickContinue();
    engine::Task loadLevel();

private:
    std::string sceneName() const { return modeName + "_" + std::to_string(levelName); }
};
