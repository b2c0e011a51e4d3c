// The home scene's bindings: its screen controller.
#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Injection.h"
#include "engine/core/Ref.h"

class MainInstaller : public engine::Installer {
public:
    void InstallBindings(engine::DiContainer& container) override;

    engine::Ref<engine::GameObject> screenController;
};
