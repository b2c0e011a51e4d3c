// The project-wide popups: every popup of the game on the popup canvas, wired into the popup
// controller. Built once with the project's objects.
#pragma once
#include "engine/core/Transform.h"

class PopUpController;

namespace scenes {

// Builds the popups under `canvasRoot` (the popup canvas) and sets them on `controller`.
void BuildPopUps(PopUpController& controller, engine::Transform& canvasRoot);

}  // namespace scenes
