#pragma once
// The fight camera: aims at the mean of the player's follow point and every living enemy's point,
// easing there after the tracked set changes (smooth style) and sitting on it otherwise (locked
// style), and tells the slow-motion controller whether the farthest point is well in view. The
// camera's size belongs to SlowMotionScript; this moves only its position (depth −10).

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Instance.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "match/ScreenShake.h"

#include <vector>

class EnemiesManager;
class OldTVScript;

class CameraScript : public engine::Behaviour {
public:
    static engine::InstanceSlot<CameraScript> Instance;  // first wins, before the first frame
    engine::Handle<engine::SceneObject> player;          // "FollowPoint" of the object tagged "Player"
    engine::Vec3 target{0, 0, -10};                      // the aim point
    engine::Handle<EnemiesManager> enemiesManager;       // source of the initial enemies (scene editor)
    std::vector<engine::Handle<engine::SceneObject>> enemiesTrans;  // tracked enemy points; empty = gone
    bool styleA = false;                                            // smooth style active (else locked)
    bool blockStyleA = false;           // the check that ends the smooth style is scheduled
    engine::Handle<OldTVScript> OldTV;  // overlay whose fade replays when the smooth style begins
    float tempDistanceMax = 0.0f;       // largest camera-to-enemy distance this frame
    engine::Vec3 point_Cam_check{};     // the tracked point farthest from the camera
    float xMax = 0.0f, yMax = 0.0f;     // sums (not maxima) of the tracked points' coordinates
    int countIndex = 0;                 // tracked points, the player included
    bool contact = true;                // the camera is within 0.05 of target
    engine::Vec3 pos{};                 // the viewport position last computed by check

    void onStart() override;
    void onLateUpdate() override;
    void onDestroy() override;

    /// Enter the smooth style; at the end of this frame track the first `value` entries of `transTemp`.
    void addNewEnemies(int value, const std::vector<engine::Handle<engine::SceneObject>>& transTemp);
    /// The revive framing: enter the smooth style.
    void slowCam();
    /// Stops tracking every entry whose object has the instance id `id`.
    void _RemoveTarger(int id);
    /// True when `point` lies strictly inside (0, 0.7) of the viewport on both axes.
    bool check(engine::Vec3 point);
    /// Shakes the picture (a heavy blow, a death); `strength` 0..1.
    void shake(float strength) { shake_.kick(strength); }

    engine::Task delay_BlockStyleA();
    engine::Task delayAddNewEnemies();

private:
    void enterSmoothStyle();
    void applyShake();
    ScreenShake shake_;
    std::vector<engine::Handle<engine::SceneObject>> pendingEnemies_;  // reused by addNewEnemies
};
