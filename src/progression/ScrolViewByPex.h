#pragma once
// The vertical list that springs back (the level list): near its rest position it returns there
// when let go; dragged further than 240 units it stays where it is left inside its limits and is
// pulled back to a limit it went past.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

#include <vector>

class ScrolViewByPex : public engine::Behaviour {
public:
    engine::Handle<engine::SceneObject> rectContainer;  // the moving content
    float maxY = 0.0f;                                  // limits of its vertical position
    float minY = 0.0f;
    std::vector<float> distance;  // element 0: the rest position

    void onUpdate() override;

    void StartDrag();
    void UnDrag();
    bool isDragging() const { return dragging; }

private:
    bool dragging = false;
};
