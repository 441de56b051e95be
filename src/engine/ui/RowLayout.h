#pragma once
// Lines up a set of widgets side by side, centred on the row's own position: after each frame's
// updates every shown item's x is set so the shown ones stand `spacing` canvas units apart, the row
// as a whole centred (their y is left alone). A hidden item leaves no hole: a panel whose "next"
// button is hidden after a lost match stays balanced. The items share the row's parent.
//
//   {"name": "ButtonsTop", "position": [0, -150], "components": [{"type": "RowLayout", "spacing": 40,
//     "items": ["Frame/BtnLevels", "Frame/BtnRestart", "Frame/BtnNextLevel"]}]}

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <vector>

namespace engine {

class SceneObject;

class RowLayout : public Component {
public:
    std::vector<Handle<SceneObject>> items;  // left to right
    float spacing = 40.0f;                   // canvas units between neighbours

    void onEnable() override { arrange(); }
    void onLateUpdate() override { arrange(); }
    /// Places the shown items now.
    void arrange();
};

}  // namespace engine
