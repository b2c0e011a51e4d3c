// Placed in the home scene: once it starts, the popup controller's once-a-day check runs, which
// opens the daily reward when a new day has begun and turns the daily offers.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class PopUpController;

class ShowDailyPopup : public engine::Behaviour {
public:
    void Inject(engine::DiContainer& container) override;
    void Start() override;

    // The project's popup controller; a scene may also set it.
    engine::Ref<PopUpController> popUpController;
};
