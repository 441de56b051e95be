#pragma once
// The rating pop-up that a won match shows at its rhythm: rate (the store page, and two stories
// unlocked as thanks), later (the win advert) or close.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Instance.h"
#include "engine/core/SceneObject.h"

class RatePopup : public engine::Behaviour {
public:
    static engine::InstanceSlot<RatePopup> Instance;   // first wins, when created
    engine::Handle<engine::SceneObject> noLinkNotice;  // shown when the store page cannot be opened

    void onCreate() override;
    void onEnable() override;
    void onDestroy() override;

    void OnRateusBtn();
    void OnLaterBtn();
    void CloseRatePopup();
    void RateTak();
};
