// The popup that presents a newly available mode after a game: its mode buttons lead home to that
// mode through the popup controller; what it presents is filled in with the mode unlocks.
#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "game/ui/PopUpBase.h"

class PopupUnlockGameMode : public PopUpBase {
public:
    engine::Ref<engine::Button> btnDaily;
    engine::Ref<engine::Button> btnClassic;
    engine::Ref<engine::Button> btnJourney;
    // Set in the scene; bound to the popup controller's close handler.
    engine::Ref<engine::Button> btnClose;
};
