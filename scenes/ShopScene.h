// The shop's full-screen panel on the popup canvas, wired to the shop controller.
#pragma once
#include "engine/core/Transform.h"

class ShopController;

namespace scenes {

// Builds the panel under `canvasRoot` above the popups and sets it on `shop` for both layouts.
void BuildShop(ShopController& shop, engine::Transform& canvasRoot);

}  // namespace scenes
