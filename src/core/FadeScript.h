#pragma once
// The full-screen fade around scene loads: loadIn uncovers the screen and releases the taps,
// loadOut covers it and keeps swallowing taps. Runs in real time.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

#include <cstdint>

class FadeScript : public engine::Behaviour {
public:
    engine::Handle<engine::SceneObject> blockClick;  // covers the screen to swallow taps (scene editor)
    engine::Handle<engine::Image> img;               // the full-screen image (scene editor)
    float timer = 0.0f;                              // elapsed real time of the fade-in
    float timerII = 0.0f;                            // elapsed real time of the fade-out
    float timeMax = 0.5f;                            // duration
    bool isLoadIn = false;                           // the fade-in runs
    bool isLoadOut = false;                          // the fade-out runs
    bool isPlay = false;                             // set by loadIn, cleared by loadOut
    engine::Color32 colorNormal{0, 0, 0, 255};       // scene editor
    engine::Color32 colorTemp{0, 0, 0, 255};         // the colour applied; its alpha is animated

    void onCreate() override;
    void onUpdate() override;

    void loadIn(float d);
    void loadOut(float d);
    void setAlpha(std::uint8_t a);
    void offblock();
};
