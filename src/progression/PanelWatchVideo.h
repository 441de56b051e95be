#pragma once
// The decorative number shuffle of the video panel: 21 shuffles, then it stops. Pays nothing.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/core/Instance.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

class PanelWatchVideo : public engine::Behaviour {
public:
    static engine::InstanceSlot<PanelWatchVideo> Instance;  // last wins, when created
    std::vector<engine::Handle<engine::Text>> txtNumber;    // three texts
    std::vector<int> number{0, 0, 0};                       // three ints
    float durationFrame = 0.05f;                            // seconds between shuffles (scene data)
    engine::Handle<engine::Image> imgBlockOnRandomCoin;     // blocks clicks during the shuffle
    std::string s;                                          // the final digits

    void onCreate() override;
    void onEnable() override;
    void onUpdate() override;
    void onDestroy() override;

    void StartAnim();
    bool playing() const { return play_; }
    int shuffles() const { return count_; }

private:
    void shuffle();
    float timer_ = 0.0f;
    bool play_ = false;
    int count_ = 0;
};
