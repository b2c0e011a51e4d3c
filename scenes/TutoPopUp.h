// The goal tutorial popup, on the popup canvas: the dimming panel, the sliding panel with its
// title, page counter, clip, cover and guide text, the Back / Next / close buttons, wired to the
// mode tutorial controller. Built once with the project's objects.
#pragma once
#include "engine/core/Transform.h"

class ModeTutoController;

namespace scenes {

void BuildTutoPopUp(ModeTutoController& controller, engine::Transform& canvasRoot);

}  // namespace scenes
