#pragma once
// The mark of a mission line: a tick when the mission is met, a cross when not.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

class CompleteMissionScript : public engine::Behaviour {
public:
    engine::Handle<engine::SceneObject> checkY;  // the tick
    engine::Handle<engine::SceneObject> checkX;  // the cross

    void changeStatus(bool done);
    bool ticked() const;
};
