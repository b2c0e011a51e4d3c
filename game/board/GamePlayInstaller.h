// The gameplay scene's bindings: one instance of each scene controller, and the factories of the
// board's slots and clear effects.
#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Injection.h"
#include "engine/core/Ref.h"

class GamePlayInstaller : public engine::Installer {
public:
    void InstallBindings(engine::DiContainer& container) override;

    engine::Ref<engine::GameObject> spawnerController;
    engine::Ref<engine::GameObject> boardController;
    engine::Ref<engine::GameObject> rotateController;
    engine::Ref<engine::GameObject> effectController;
    engine::Ref<engine::GameObject> gobjMissionController;
    engine::Ref<engine::GameObject> gobjEffectScore;
    engine::Ref<engine::GameObject> gobjEffectStock;
    engine::Ref<engine::GameObject> gobjPlayScreen;
    engine::Prefab slotPrefab;
    engine::Prefab clearEffectPrefab;
};
