#pragma once
// A stock label: shows the stored count of one booster (`index`: 0 health, 1 strength, 2 kill) on
// the text of its object, kept fresh every frame.

#include "engine/core/Component.h"

#include <vector>

class BoostersCounter : public engine::Behaviour {
public:
    std::vector<int> values = {0, 0, 0};  // the three stocks, read every frame
    int index = 0;                        // which one the label shows

    void onCreate() override;
    void onUpdate() override;

private:
    void showCount();
};
