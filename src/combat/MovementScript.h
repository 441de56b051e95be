#pragma once
// Turns a fighter's two-axis steering direction into motion of its main body, keeps its gravity rule
// (above y = 0 it falls upwards) and gives the whole-fighter knock-backs with their control lock.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/physics/RigidBody.h"

#include <vector>

class EvasiveSteering;

class MovementScript : public engine::Behaviour {
public:
    engine::Handle<engine::RigidBody> rigi2d;  // (scene) the main body that steering moves and turns
    float moveSpeed = 5.0f;                    // (scene) speed limit per axis; limit of speedTemp
    float h = 0.0f, v = 0.0f;                  // current steering direction (setHV)
    float angleTemp = 0.0f;                    // degrees: atan2(v, h) of the last frame
    float speedTemp = 0.0f;                    // current acceleration per frame; ramps up from 0
    std::vector<engine::Handle<engine::RigidBody>> rigi2dAll;  // every body of the fighter
    float gravity = 1.0f;                                      // (scene) gravity scale magnitude
    bool isUp = false;                             // the main body is above y = 0 (gravity reversed)
    float power = 0.0f;                            // (scene) force base of knock-backs; +200 in boxer mode
    bool isAdded = false;                          // knock-back control lock active
    float timeLockControl = 0.5f;                  // (scene) seconds of game time of the control lock
    float speedRo = 1.0f;                          // turning factor
    engine::Handle<EvasiveSteering> enemyMovemet;  // the fighter's enemy steering, if any
    bool inranger = false;                         // boxer-mode enemy in range: no steering velocity
    float speedVelocity = 0.1f;                    // step by which speedTemp grows per frame
    bool addForceFixAI = false;                    // ally-push gate
    int countAdd = 0, countAddLate = 0;            // push counters of the control lock
    bool delayAddForce = false;                    // fighter push gate

    void onStart() override;
    void onUpdate() override;

    void setHV(float hTemp, float vTemp);
    /// Every body gets gravity scale `value`, then the main body's is doubled.
    void SetGravity(float value);
    void checkGravity();
    void revivePlayer();

    /// Knock-back of the whole fighter: normalize(direction) x power x rangerMoveScript, gated 0.2 s
    /// plus one frame; always starts or extends the control lock.
    void add_force(engine::Vec2 direction);
    /// Allies pressing together: normalize(direction) x power / 2 x rangerMoveScript, gated 0.5 s.
    void add_force_FixAI(engine::Vec2 direction);

private:
    engine::Task delayAddForceOff();
    engine::Task lockControl();
    engine::Task addForceFixAIOff();
};
