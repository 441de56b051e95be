#pragma once
// The single owner of the time scale and of the camera's zoom while a fight scene runs: holds the
// scene frozen until the countdown ends, slows the game after hits and deaths (and extends the
// slow-down while hits keep coming), keeps the physics step at 0.02 s × time scale, and zooms in
// while the fighters are framed well and out when the farthest one leaves the central view.

#include "engine/render/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Instance.h"

#include <string>

class SlowMotionScript : public engine::Behaviour {
public:
    engine::Handle<engine::Camera> cam;                      // the main camera, found when created
    static engine::InstanceSlot<SlowMotionScript> Instance;  // last wins, set before the first frame
    float ortgSizeMin = 10.0f;     // smallest size while zooming in during hit slow motion
    float ortgSizeMax = 16.0f;     // largest size while zooming out (raised by 2 before the first frame)
    float ortgSizeNormal = 12.0f;  // resting size: the opening zoom and the ordinary zoom-in stop here
    float timeScale = 1.0f;        // the normal time scale of play
    bool zoomIn = false;           // the zoom-in direction is active
    bool zoomOUT = false;          // the zoom-out direction is active
    float smooth = 0.01f;          // real seconds between two steps of the opening zoom
    bool camstart = true;          // the match has not started; the per-frame logic does nothing
    float speedZoomOut = 2.0f;     // zoom-out speed, size units per second of game time
    bool lookedPlayer = false;     // written by the fight camera: the farthest point is well in view
    float timeSacleOnHit = 0.05f;  // time scale while slowed by a hit or a death
    float realtimeCDOnHit = 0.2f;  // real seconds a hit slow-down lasts after the last hit
    bool outslow = false;          // slowed by a hit while the fighters are not framed well
    bool stopcam = false;          // when set, the per-frame logic does nothing
    bool delaySwitchZoomIn = false;
    bool delaySwitchZoomOut = false;
    bool slowOnHit = false;      // slow motion is active
    int countSlowOnHit = 0;      // hits since the current slow-down began
    int countSlowOnHitLate = 0;  // countSlowOnHit when the current real-time wait began
    bool slowDeath = false;      // a death slow-down is running

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;

    /// Starts the opening zoom, then the 3-2-1-"GO!" countdown of the match display.
    void startCamZoom();
    /// Starts or extends hit slow motion.
    void _SlowOnHit();
    /// Starts the death slow-down (called right after _SlowOnHit).
    void _slowOnDeath();
    /// Camera size 14 at once (pause, time pop-up, win, loss).
    void SetCamNormal();
    /// Request a change of zoom direction after 0.25 s of real time.
    void DelaySwitchZoomIN();
    void DelaySwitchZoomOut();
    void _zoomIn();

    engine::Task delayCamZoomIn_Ready();
    engine::Task delay_SwitchSizeCam(std::string zoom);
    engine::Task delay_SlowOnHit(float time);
    engine::Task delay_slowOnDeath();

private:
    float camSize() const;
    void setCamSize(float size);
};
