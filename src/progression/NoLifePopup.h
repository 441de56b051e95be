#pragma once
// The no-lives message: back closes it; buy closes it and opens the buy-lives pop-up.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

class NoLifePopup : public engine::Behaviour {
public:
    engine::Handle<engine::SceneObject> BuyLifePopup;  // the buy-lives pop-up

    void OnBackBtn();
    void OnBuyBtn();
};
