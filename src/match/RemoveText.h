#pragma once
// A marker on a hint text of a fight scene: the text hides when the countdown ends, or by itself
// 5 s of game time after it first runs.

#include "engine/core/Component.h"

class RemoveText : public engine::Behaviour {
public:
    void onStart() override;
    /// Hides the text renderer (the text widget on this object).
    void RemovetextNw();
    engine::Task delayRemove();
};
