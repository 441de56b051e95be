#pragma once
// On a fighter's centre point ("FollowPoint" / "CenterPoint"): moves onto the head when the fighter
// dies, so the camera and the enemies follow the falling body, and back onto the root at a revive.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class AutoCheckOut : public engine::Component {
public:
    engine::Handle<engine::SceneObject> headPlayer;  // the root's child "HeadPlayer"
    engine::Handle<engine::SceneObject> _parent;     // the fighter root

    void onStart() override;
    void _findParentHead();
    void findParentPlayer();
};
