// Spins its object continuously: about oneDirection at `speed` degrees per second, plus a random
// extra turn fixed before the first frame.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace Project::Game {

class RotateSelf : public engine::Behaviour {
public:
    void Start() override;
    void Update() override;
    // What the editor did when drawing its overlays: oneDirection normalised, or zero when it is
    // 1e-5 long or less.
    void NormaliseDirection();

    engine::Vector3 oneDirection{0.f, 0.f, -1.f};
    engine::Vector3 randomDirection{0.f, 0.f, -1.f};
    float speed = 50.f;
    engine::Vector3 randomAxis{};
};

}  // namespace Project::Game
