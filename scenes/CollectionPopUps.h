// The gem collection popup (twelve month boxes) and the collection-complete popup, built under the
// popup canvas.
#pragma once
#include "engine/core/Transform.h"

class PopUpGemCollection;
class PopUpCollectionComplete;

namespace scenes {

PopUpGemCollection& BuildGemCollectionPopUp(engine::Transform& canvasRoot);
PopUpCollectionComplete& BuildCollectionCompletePopUp(engine::Transform& canvasRoot);

}  // namespace scenes
