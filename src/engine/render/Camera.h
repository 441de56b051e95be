#pragma once
// An orthographic camera. Its object's position is the centre of the view (z is kept: the view
// looks along +z); `orthographicSize` is half the visible height in world units, and the width
// follows from the screen's aspect. The main camera is the enabled camera on an object tagged
// "MainCamera" (or, without one, the first enabled camera).
//
// Viewport positions have their origin at the lower-left corner of the view and 1 at the upper
// and right edges; their z is the distance in front of the camera. Screen positions are pixels
// from the upper-left corner (see Screen.h).

#include "engine/core/ActiveSet.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Camera : public Component {
public:
    float orthographicSize = 5.0f;                     // half the visible height, world units (> 0)
    Color backgroundColor{0.08f, 0.09f, 0.12f, 1.0f};  // fills the screen before anything is drawn
    Vec2 framing;      // world units the view looks past the object's position (a fight camera looks a
                       // little above its fighters, so the floor sits low on the screen)
    Vec2 shakeOffset;  // world units the picture is moved by (a screen shake); the view itself stays

    ~Camera() override;

    /// The main camera, or nullptr when no camera is enabled.
    static Camera* main();

    /// The world point at the view's centre: the object's position plus the framing.
    Vec3 viewCentre() const;
    /// Screen width / height.
    float aspect() const;
    /// Visible width and height in world units.
    Vec2 viewSize() const;
    Vec3 worldToViewportPoint(Vec3 world) const;
    Vec3 viewportToWorldPoint(Vec3 viewport) const;
    /// Pixels from the upper-left corner.
    Vec2 worldToScreenPoint(Vec3 world) const;
    Vec3 screenToWorldPoint(Vec2 screen) const;

    void onEnable() override;
    void onDisable() override;

private:
    int activeSlot_ = -1;
};

}  // namespace engine
