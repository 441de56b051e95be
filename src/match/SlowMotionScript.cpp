/*
 * Freezes a fight scene at its start, then sets the time scale, physics step and camera size frame
 * by frame from a few shared flags. Hits and deaths raise slowOnHit, and waits running beside the
 * frame loop lower it again. lookedPlayer picks the zoom direction, which takes effect through
 * zoomIn or zoomOUT after a short delay. The per-frame work stays off until camstart is cleared
 * from outside. The waits count real seconds because game time is stopped or slowed while they
 * run.
 */
#include "match/SlowMotionScript.h"

#include "core/ProgressionPorts.h"
#include "core/BadLogic.h"
#include "core/CoreState.h"
#include "core/RealTimeWait.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "match/GUIScreenSpace.h"

engine::InstanceSlot<SlowMotionScript> SlowMotionScript::Instance;

namespace {
// Its row in the table of process-wide state (core/CoreState.h).
CoreState::StartValue resetInstance{"SlowMotionScript::Instance", SlowMotionScript::Instance};

const engine::ComponentType<SlowMotionScript> registration("SlowMotionScript", [](auto& t) {
    t.field("cam", &SlowMotionScript::cam)
        .field("ortgSizeMin", &SlowMotionScript::ortgSizeMin)
        .field("ortgSizeMax", &SlowMotionScript::ortgSizeMax)
        .field("ortgSizeNormal", &SlowMotionScript::ortgSizeNormal)
        .field("timeScale", &SlowMotionScript::timeScale)
        .field("zoomIn", &SlowMotionScript::zoomIn)
        .field("zoomOUT", &SlowMotionScript::zoomOUT)
        .field("smooth", &SlowMotionScript::smooth)
        .field("camstart", &SlowMotionScript::camstart)
        .field("speedZoomOut", &SlowMotionScript::speedZoomOut)
        .field("lookedPlayer", &SlowMotionScript::lookedPlayer)
        .field("timeSacleOnHit", &SlowMotionScript::timeSacleOnHit)
        .field("realtimeCDOnHit", &SlowMotionScript::realtimeCDOnHit)
        .field("outslow", &SlowMotionScript::outslow)
        .field("stopcam", &SlowMotionScript::stopcam)
        .field("delaySwitchZoomIn", &SlowMotionScript::delaySwitchZoomIn)
        .field("delaySwitchZoomOut", &SlowMotionScript::delaySwitchZoomOut)
        .field("slowOnHit", &SlowMotionScript::slowOnHit)
        .field("countSlowOnHit", &SlowMotionScript::countSlowOnHit)
        .field("countSlowOnHitLate", &SlowMotionScript::countSlowOnHitLate)
        .field("slowDeath", &SlowMotionScript::slowDeath)
        .op("startCamZoom", &SlowMotionScript::startCamZoom)
        .op("_zoomIn", &SlowMotionScript::_zoomIn)
        .op("SetCamNormal", &SlowMotionScript::SetCamNormal);
});
}  // namespace

void SlowMotionScript::onCreate() {
    cam = engine::Camera::main();
    setCamSize(16.0f);
}

void SlowMotionScript::onStart() {
    Instance.claimLast(this);
    zoomIn = zoomOUT = delaySwitchZoomIn = delaySwitchZoomOut = false;
    // Added to whatever value the scene gave, so the default 16 becomes 18 and the camera can zoom
    // out past its starting size of 16.
    ortgSizeMax += 2.0f;
    engine::timing().setTargetFrameRate(60);
    camstart = true;
    engine::timing().setTimeScale(0.0f);
}

void SlowMotionScript::onDestroy() { Instance.release(this); }

float SlowMotionScript::camSize() const { return cam ? cam->orthographicSize : 0.0f; }

void SlowMotionScript::setCamSize(float size) {
    if (cam) cam->orthographicSize = size;
}

void SlowMotionScript::onUpdate() {
    // Returning before any setTimeScale call leaves the scale as it was, which is what keeps the
    // freeze from onStart in force while camstart is set.
    if (BadLogic::pause || stopcam || camstart) return;
    engine::Time& time = engine::timing();
    if (slowOnHit) {
        time.setTimeScale(timeSacleOnHit);
        if (lookedPlayer) {
            outslow = false;
            if (camSize() > ortgSizeMin) setCamSize(camSize() - 0.1f);
            DelaySwitchZoomIN();
        } else {
            outslow = true;
            DelaySwitchZoomOut();
        }
    } else {
        time.setTimeScale(timeScale);
        if (lookedPlayer)
            DelaySwitchZoomIN();
        else
            DelaySwitchZoomOut();
    }
    // Scaling the step with time keeps the number of physics steps per real second the same: at
    // scale 0.05 the step is 0.001 s, so slowed movement stays smooth instead of jumping every
    // 0.02 s of game time.
    time.setPhysicsStep(time.timeScale() * 0.02f);
    const bool normalSpeed = time.timeScale() == timeScale;
    if (zoomOUT && camSize() < ortgSizeMax && normalSpeed)
        setCamSize(camSize() + speedZoomOut * time.deltaTime());
    const bool zoomInWanted = slowOnHit ? outslow : camSize() > ortgSizeNormal;
    if (zoomIn && zoomInWanted && normalSpeed) setCamSize(camSize() - 0.1f);
}

void SlowMotionScript::startCamZoom() {
    startAction(delayCamZoomIn_Ready());
    if (GUIScreenSpace::Instance) GUIScreenSpace::Instance->startCountReady();
}

// Shrinks the camera by 0.02 per step until it reaches ortgSizeNormal. From 16 to 12 that is about
// 200 steps, so with `smooth` at 0.01 the zoom takes at least two real seconds.
engine::Task SlowMotionScript::delayCamZoomIn_Ready() {
    // One step per `smooth` real seconds; the scene is frozen, so game time would never advance.
    for (;;) {
        co_await WaitForRealSeconds(smooth);
        if (camSize() <= ortgSizeNormal) co_return;
        setCamSize(camSize() - 0.02f);
        if (smooth <= 0.0f) co_await engine::waitNextFrame();  // never spin within one frame
    }
}

void SlowMotionScript::_SlowOnHit() {
    // Counted even when slow motion is already running: the pending wait sees the higher count and
    // extends itself, so no second wait is started.
    ++countSlowOnHit;
    if (slowOnHit) return;
    slowOnHit = true;
    progressionlinks::playSound(GameSound::SlowMotion);  // the game drops into slow motion
    countSlowOnHitLate = countSlowOnHit;
    startAction(delay_SlowOnHit(realtimeCDOnHit));
}

// Ends the slow-down once a whole wait passes without a new hit. With 0.2 s waits, a hit at 0 s
// sets both counters to 1 and a second at 0.1 s makes the count 2. At 0.2 s they differ, so it
// waits again, and at 0.4 s they match and slow motion ends.
engine::Task SlowMotionScript::delay_SlowOnHit(float time) {
    for (;;) {
        co_await WaitForRealSeconds(time);
        if (countSlowOnHitLate == countSlowOnHit) {
            // During a death the shorter hit wait finishes first. It uses up slowDeath and leaves
            // slowOnHit set, so the slow motion lasts until the death's own 0.8 s wait comes
            // through here.
            if (slowDeath)
                slowDeath = false;
            else
                slowOnHit = false;
            countSlowOnHit = 0;
            countSlowOnHitLate = 0;
            co_return;
        }
        countSlowOnHitLate = countSlowOnHit;
        time = realtimeCDOnHit;
        if (time <= 0.0f) co_await engine::waitNextFrame();
    }
}

void SlowMotionScript::_slowOnDeath() {
    slowDeath = true;
    slowOnHit = true;
    engine::timing().setTimeScale(0.01f);
    startAction(delay_slowOnDeath());
    startAction(delay_SlowOnHit(0.8f));
}

engine::Task SlowMotionScript::delay_slowOnDeath() {
    co_await WaitForRealSeconds(0.8f);
    slowDeath = false;
}

void SlowMotionScript::SetCamNormal() { setCamSize(14.0f); }

// Called on every active frame while the fighters are well framed, so the flag lets one request
// through per change of direction. Clearing the opposite flag lets the other direction be
// requested again, and both zooms stay off until the delay is over.
void SlowMotionScript::DelaySwitchZoomIN() {
    if (delaySwitchZoomIn) return;
    zoomIn = zoomOUT = false;
    delaySwitchZoomIn = true;
    delaySwitchZoomOut = false;
    startAction(delay_SwitchSizeCam("IN"));
}

void SlowMotionScript::DelaySwitchZoomOut() {
    if (delaySwitchZoomOut) return;
    zoomIn = zoomOUT = false;
    delaySwitchZoomOut = true;
    delaySwitchZoomIn = false;
    startAction(delay_SwitchSizeCam("OUT"));
}

// Takes the string by value because the coroutine outlives the call: a reference to the temporary
// made from "IN" or "OUT" would dangle after the first wait.
engine::Task SlowMotionScript::delay_SwitchSizeCam(std::string zoom) {
    co_await WaitForRealSeconds(0.25f);
    if (zoom == "IN") {
        zoomIn = true;
        zoomOUT = false;
    } else if (zoom == "OUT") {
        zoomOUT = true;
        zoomIn = false;
    }
}

void SlowMotionScript::_zoomIn() { zoomIn = true; }
