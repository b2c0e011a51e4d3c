// Flies a copy of an image (a collected gem, a coin) to a target and hides it on arrival.
#pragma once
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

class FakeObjectFly : public engine::Behaviour {
public:
    static constexpr float kFlyTime = 0.6f;

    // Flies object `index` from where it stands to the world position `target`; onArrive runs at
    // the end.
    void PlaySingleObject(int index, engine::Vector3 target, std::function<void()> onArrive = {});

    // Set in the scene: the flying images.
    std::vector<engine::Ref<engine::Image>> lstObject;
};
