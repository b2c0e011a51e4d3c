// The guided first game's bindings: the same ten as the gameplay scene, so the tutorial plays
// on the same board, tray, effects, missions and play screen.
#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Injection.h"
#include "engine/core/Ref.h"

class TutorialInstaller : public engine::Installer {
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
