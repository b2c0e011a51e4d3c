// Outline: draws the object's graphic four more times, offset by the
// effect distance in the effect colour, behind the graphic itself.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Outline : public Behaviour {
public:
    Color effectColor{0.f, 0.f, 0.f, 0.5f};
    Vector2 effectDistance{1.f, -1.f};
};

}  // namespace engine
