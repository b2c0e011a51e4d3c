// The game screen's back button: leaves the game for the home scene.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

class SceneController;

class BackToHome : public engine::Behaviour {
public:
    void Inject(engine::DiContainer& container) override;
    void Start() override;
    void OnBack();

    // Set in the scene.
    engine::Ref<engine::Button> btnBack;

private:
    engine::Ref<SceneController> sceneController_;
    bool bound_ = false;
};
