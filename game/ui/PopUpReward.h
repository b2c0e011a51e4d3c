// The booster reward popup: an empty panel with its close button until the rewards are built.
#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "game/ui/PopUpBase.h"

class PopUpReward : public PopUpBase {
public:
    // 0 rotate, 1 shuffle: which booster the popup offers.
    void InitUIPopUp(int type) { rewardType = type; }
    int rewardType = 0;
    // Set in the scene; bound to the popup controller's close handler.
    engine::Ref<engine::Button> btnClose;
};
