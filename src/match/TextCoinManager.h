#pragma once
// Pooled floating texts: the coin reward of a kill (see FloatingTextPool).

#include "engine/core/Instance.h"
#include "match/FloatingTextPool.h"

class TextCoinManager : public FloatingTextPool {
public:
    static engine::InstanceSlot<TextCoinManager> Instance;  // last wins, when created

    TextCoinManager() : FloatingTextPool("TextCoinManager") {}

    void onCreate() override;
    void onDestroy() override;
};
