#pragma once
// Stretches the background sprite it sits on to the main camera's visible world width and height,
// so the background covers the view on every screen shape. It fits shortly after the scene starts,
// whenever the object is shown, and, with `_update`, after every frame (a camera that zooms).

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class BackgroundAutoScale : public engine::Behaviour {
public:
    bool noneX = false;    // do not fit the width
    bool noneY = false;    // do not fit the height
    bool _update = false;  // fit again after every frame

    void onStart() override;
    void onEnable() override;
    void onLateUpdate() override;

    /// Fits the sprite to the camera's view now.
    void fit();
    engine::Vec3 lastWidthScale() const { return xWidth; }
    engine::Vec3 lastHeightScale() const { return yHeight; }

    engine::Task delayFit();

private:
    engine::Vec3 xWidth{1, 1, 1};   // the scale computed last for the width
    engine::Vec3 yHeight{1, 1, 1};  // and for the height
};
