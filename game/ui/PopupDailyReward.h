// The daily reward popup: an empty panel with its close button until the reward is built.
#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "game/ui/PopUpBase.h"

class PopupDailyReward : public PopUpBase {
public:
    // Opens the popup as the once-a-day check asks.
    void ShowPopupDailyReward() { ShowPopUp(100.f, kSlideSeconds); }
    // Set in the scene; bound to the popup controller's close handler.
    engine::Ref<engine::Button> btnClose;
};
