/*
 * Converts points between world, viewport and screen, and picks the main camera among the enabled
 * ones. The conversions share viewCentre and viewSize, so framing and zoom act alike in both
 * directions, while shakeOffset plays no part in them. Cameras enter a shared set when enabled and
 * leave it when disabled or destroyed.
 */
#include "engine/render/Camera.h"

#include "engine/render/Screen.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

namespace {

// A function's static is made on first use, so the set exists whichever file's globals are
// initialised first.
ActiveSet<Camera>& activeCameras() {
    static ActiveSet<Camera> set;
    return set;
}

const ComponentType<Camera> registration("Camera", [](auto& t) {
    t.field("orthographicSize", &Camera::orthographicSize)
        .field("backgroundColor", &Camera::backgroundColor)
        .field("framing", &Camera::framing);
});

// viewSize feeds divisions, so a zero, negative or NaN size becomes a tiny positive one.
float safeSize(float s) { return s > 1e-4f ? s : 1e-4f; }

}  // namespace

// Without this, a camera destroyed while enabled would leave a dangling pointer for main() to
// follow.
Camera::~Camera() { activeCameras().erase(activeSlot_); }

void Camera::onEnable() { activeCameras().insert(this, activeSlot_); }
void Camera::onDisable() { activeCameras().erase(activeSlot_); }

Camera* Camera::main() {
    // The set is unordered; the earliest made camera wins so the choice does not depend on
    // the order in which cameras were shown.
    Camera* tagged = nullptr;
    Camera* any = nullptr;
    for (Camera* c : activeCameras().items()) {
        if (!any || c->instanceId() < any->instanceId()) any = c;
        if (c->object().compareTag("MainCamera") && (!tagged || c->instanceId() < tagged->instanceId())) tagged = c;
    }
    return tagged ? tagged : any;
}

float Camera::aspect() const { return Screen::aspect(); }

Vec3 Camera::viewCentre() const {
    const Vec3 p = transform().position();
    return {p.x + framing.x, p.y + framing.y, p.z};
}

Vec2 Camera::viewSize() const {
    float h = 2.0f * safeSize(orthographicSize);
    return {h * aspect(), h};
}

Vec3 Camera::worldToViewportPoint(Vec3 world) const {
    Vec3 eye = viewCentre();
    Vec2 view = viewSize();
    // With orthographicSize 5 the view is 10 units high, so a point 5 above the centre gives 5 /
    // 10 + 0.5 = 1, the top edge.
    return {(world.x - eye.x) / view.x + 0.5f, (world.y - eye.y) / view.y + 0.5f, world.z - eye.z};
}

Vec3 Camera::viewportToWorldPoint(Vec3 viewport) const {
    Vec3 eye = viewCentre();
    Vec2 view = viewSize();
    return {eye.x + (viewport.x - 0.5f) * view.x, eye.y + (viewport.y - 0.5f) * view.y, eye.z + viewport.z};
}

Vec2 Camera::worldToScreenPoint(Vec3 world) const {
    Vec3 v = worldToViewportPoint(world);
    // Viewport y grows upwards and pixel y downwards, hence the flip: the top edge, 1, lands on
    // pixel row 0.
    return {v.x * Screen::width(), (1.0f - v.y) * Screen::height()};
}

Vec3 Camera::screenToWorldPoint(Vec2 screen) const {
    Vec3 eye = viewCentre();
    Vec3 w = viewportToWorldPoint({screen.x / Screen::width(), 1.0f - screen.y / Screen::height(), 0.0f});
    return {w.x, w.y, eye.z};
}

}  // namespace engine
