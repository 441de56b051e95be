#pragma once
// The star total of the story selection: the stars of every story button under it, stored as the
// star total ("TOTALSTAR") once before its first frame.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <vector>

class ButtonMode;

class AutoTakeTotalStar : public engine::Behaviour {
public:
    std::vector<engine::Handle<ButtonMode>> bttnMode;  // the story buttons found under it

    void onStart() override;
};
