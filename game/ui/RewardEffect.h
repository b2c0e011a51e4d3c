// Coins flying from the popup to the coin counter: the coin pictures are children set in the
// scene, each flies on its own small delay and hides when it lands.
#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

class RewardEffect : public engine::Behaviour {
public:
    static constexpr float kFlySeconds = 0.8f;
    static constexpr float kStepSeconds = 0.05f;

    // Flies `count` coins (at most as many as the scene made).
    void ShowCoinEffect(int count);
    // Coins still in the air.
    int Flying() const { return flying_; }

    // Set in the scene.
    std::vector<engine::Ref<engine::Image>> lstCoin;
    engine::Ref<engine::Transform> tfmTarget;  // where they land; none: straight up off the panel

private:
    int flying_ = 0;
};
