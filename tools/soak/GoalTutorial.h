// The goal tutorial popup in a soak: a player reads it and presses its close button.
#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Harness.h"
#include "engine/ui/Selectable.h"
#include "game/ui/ModeTutoController.h"

namespace soak {

// Presses the open goal tutorial's close button (or closes it from code while its panel is still
// sliding in); nothing when none is open. Harmless to repeat while it closes.
inline void PressGoalTutorialClose() {
    ModeTutoController* tuto = engine::FindObjectOfType<ModeTutoController>(true);
    if (!tuto || tuto->IsClosePopup()) return;
    engine::Button* close = tuto->gobjCloseBtn ? tuto->gobjCloseBtn->GetComponent<engine::Button>() : nullptr;
    if (close && close->gameObject().activeInHierarchy())
        close->Press();
    else
        tuto->CloseTutoMode();
}

// Closes the goal tutorial popup if one is open; true when none is left open within `limit`.
inline bool CloseGoalTutorial(engine::Harness& h, float dt, float limit) {
    PressGoalTutorialClose();
    return h.RunUntil(
        [] {
            ModeTutoController* tuto = engine::FindObjectOfType<ModeTutoController>(true);
            return !tuto || tuto->IsClosePopup();
        },
        limit, dt);
}

}  // namespace soak
