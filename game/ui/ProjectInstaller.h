// The bindings of the whole run: the project-wide controllers that exist so far.
#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Injection.h"
#include "engine/core/Ref.h"

class ProjectInstaller : public engine::Installer {
public:
    void InstallBindings(engine::DiContainer& container) override;

    engine::Ref<engine::GameObject> gobjSoundControler;
    engine::Ref<engine::GameObject> gobjPopUpController;
    engine::Ref<engine::GameObject> gocjEffectCombo;
    engine::Ref<engine::GameObject> gobjHowToPlay;
};
