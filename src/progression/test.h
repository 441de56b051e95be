#pragma once
// A plain coin label (with isCoinCount set): shows the stored "TotalCoins" every frame.

#include "engine/core/Component.h"

class test : public engine::Behaviour {
public:
    bool isCoinCount = false;

    void onUpdate() override;
};
