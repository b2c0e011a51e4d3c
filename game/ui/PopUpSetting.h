// The settings popup: an empty panel with its close button until the settings are built. The restart,
// tutorial and shop buttons, when the scene has them, are bound to the popup controller.
#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "game/ui/PopUpBase.h"

class PopUpSetting : public PopUpBase {
public:
    engine::Ref<engine::Button> btnRestart;
    engine::Ref<engine::Button> btnTutorial;
    engine::Ref<engine::Button> btnShop;
    // Set in the scene; bound to the popup controller's close handler.
    engine::Ref<engine::Button> btnClose;
};
