// The classic level-up reward popup: an empty panel with its close button until the reward is built.
#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "game/ui/PopUpBase.h"

class PopUpCompleteClassicReward : public PopUpBase {
public:
    // Set in the scene; bound to the popup controller's close handler.
    engine::Ref<engine::Button> btnClose;
};
