/*
 * Each late update averages the live tracked enemy points with the player's point and moves the
 * camera to that mean, either at once or by a twentieth of the remaining way. The flag styleA
 * picks between the two: a change in the tracked set turns it on, and a polling task turns it off
 * once contact holds. The same pass finds a far point whose place in the viewport is passed to
 * SlowMotionScript. New enemies replace the list at the end of the frame, while a removal empties
 * its entry at once.
 */
#include "match/CameraScript.h"

#include "core/BadLogic.h"

#include <algorithm>
#include <cstddef>

#include "core/CoreState.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/EffectsLevel.h"
#include "match/EnemiesManager.h"
#include "match/GUIManager.h"
#include "match/OldTVScript.h"
#include "match/SlowMotionScript.h"

engine::InstanceSlot<CameraScript> CameraScript::Instance;

namespace {
// Its row in the table of process-wide state (core/CoreState.h).
CoreState::StartValue resetInstance{"CameraScript::Instance", CameraScript::Instance};

const engine::ComponentType<CameraScript> registration("CameraScript", [](auto& t) {
    t.field("player", &CameraScript::player)
        .field("target", &CameraScript::target)
        .field("enemiesManager", &CameraScript::enemiesManager)
        .field("enemiesTrans", &CameraScript::enemiesTrans)
        .field("styleA", &CameraScript::styleA)
        .field("blockStyleA", &CameraScript::blockStyleA)
        .field("OldTV", &CameraScript::OldTV)
        .field("tempDistanceMax", &CameraScript::tempDistanceMax)
        .field("point_Cam_check", &CameraScript::point_Cam_check)
        .field("xMax", &CameraScript::xMax)
        .field("yMax", &CameraScript::yMax)
        .field("countIndex", &CameraScript::countIndex)
        .field("contact", &CameraScript::contact)
        .field("pos", &CameraScript::pos)
        .op("slowCam", &CameraScript::slowCam);
});

float distance3(engine::Vec3 a, engine::Vec3 b) { return (a - b).length(); }
}  // namespace

void CameraScript::onStart() {
    Instance.claimFirst(this);
    if (engine::SceneObject* p = engine::world().findWithTag("Player")) player = p->findChild("FollowPoint");
    enemiesTrans.clear();
    if (enemiesManager) {
        const bool boxer = GUIManager::Instance && GUIManager::Instance->modeBoxer;
        const char* pointName = boxer ? "1Quad_Nect (1)_2_bot" : "CenterPoint";
        for (const auto& enemy : enemiesManager->enemies)
            enemiesTrans.emplace_back(enemy ? enemy->findDescendant(pointName) : nullptr);
    }
    pendingEnemies_.reserve(8);
    // With styleA set and blockStyleA clear, the first unpaused late update starts the task that
    // ends the smooth style.
    styleA = true;
    blockStyleA = false;
}

void CameraScript::onDestroy() { Instance.release(this); }

// The early return matters: clearing blockStyleA while the style is already active would start a
// second delay_BlockStyleA and replay the overlay on every call.
void CameraScript::enterSmoothStyle() {
    if (styleA) return;
    styleA = true;
    blockStyleA = false;
}

void CameraScript::applyShake() {
    engine::Camera* camera = object().getComponent<engine::Camera>();
    if (!camera) return;
    camera->shakeOffset =
        shake_.step(engine::Engine::current().time().unscaledDeltaTime(), engine::EffectsLevel::get());
}

void CameraScript::onLateUpdate() {
    // Runs ahead of the pause test, so a shake under way still steps while the game is paused.
    applyShake();
    if (BadLogic::pause) return;
    engine::Transform& cameraTransform = transform();
    const engine::Vec3 camPos = cameraTransform.position();
    tempDistanceMax = 0.0f;
    xMax = yMax = 0.0f;
    countIndex = 0;
    for (const auto& entry : enemiesTrans) {
        engine::SceneObject* e = entry.get();
        if (!e) {
            enterSmoothStyle();
            continue;
        }
        const engine::Vec3 p = e->transform().position();
        const float d = distance3(camPos, p);
        if (d > tempDistanceMax) {
            tempDistanceMax = d;
            point_Cam_check = p;
        }
        xMax += p.x;
        yMax += p.y;
        ++countIndex;
    }
    // Without a player the camera's own position stands in, and the player's share is counted
    // either way, so the divisor below is at least 1.
    const engine::Vec3 playerPos = player ? player->transform().position() : camPos;
    ++countIndex;
    // Enemies at x 2 and 6 with the player at 1 give (8 + 1) / 3 = 3.
    target = {(xMax + playerPos.x) / countIndex, (yMax + playerPos.y) / countIndex, -10.0f};
    if (distance3(camPos, point_Cam_check) < distance3(camPos, playerPos)) point_Cam_check = playerPos;

    if (!styleA) {
        cameraTransform.setPosition(target);
    } else {
        // Each frame leaves 95% of the gap: from 0 towards 10 the camera goes to 0.5, then 0.975.
        // A gap of 1 to a still target takes 59 frames to fall within 0.05.
        cameraTransform.setPosition(engine::lerp(camPos, target, 0.05f));
        if (!blockStyleA) {
            blockStyleA = true;
            startAction(delay_BlockStyleA());
            if (OldTV) OldTV->PlayOldTV();
        }
    }
    // Measured after the move; delay_BlockStyleA reads it at its next half-second poll.
    contact = distance3(cameraTransform.position(), target) <= 0.05f;
    if (SlowMotionScript::Instance) SlowMotionScript::Instance->lookedPlayer = check(point_Cam_check);
}

engine::Task CameraScript::delay_BlockStyleA() {
    for (;;) {
        co_await engine::waitRealSeconds(0.5);
        if (contact) {
            styleA = false;
            co_return;
        }
    }
}

void CameraScript::addNewEnemies(int value,
                                 const std::vector<engine::Handle<engine::SceneObject>>& transTemp) {
    enterSmoothStyle();
    // Copied now (into storage reserved at the start), applied at the end of the frame.
    const std::size_t n =
        value < 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(value), transTemp.size());
    // A negative value copies nothing and one beyond the list is cut to its size: 5 with three
    // entries copies three. A second call in the same frame overwrites the first, so the last list
    // wins.
    pendingEnemies_.assign(transTemp.begin(), transTemp.begin() + static_cast<std::ptrdiff_t>(n));
    startAction(delayAddNewEnemies());
}

engine::Task CameraScript::delayAddNewEnemies() {
    co_await engine::waitEndOfFrame();
    enemiesTrans.assign(pendingEnemies_.begin(), pendingEnemies_.end());
}

void CameraScript::slowCam() { enterSmoothStyle(); }

// Entries are emptied in place, so the list keeps its length; onLateUpdate leaves an empty entry
// out of the mean and enters the smooth style on meeting it.
void CameraScript::_RemoveTarger(int id) {
    for (auto& entry : enemiesTrans)
        if (entry && entry->instanceId() == id) entry.reset();
}

bool CameraScript::check(engine::Vec3 point) {
    engine::Camera* camera = object().getComponent<engine::Camera>();
    if (!camera) camera = engine::Camera::main();
    if (!camera) return false;
    // Stays unchanged when no camera was found. The bounds are strict: (0.5, 0.69) passes, (0.5,
    // 0.7) does not.
    pos = camera->worldToViewportPoint(point);
    return pos.x > 0.0f && pos.x < 0.7f && pos.y > 0.0f && pos.y < 0.7f;
}
