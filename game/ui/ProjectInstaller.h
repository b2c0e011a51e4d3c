// The bindings of the whole run: the project-wide controllers, and the banner as the scene flow
// reaches it.
#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Injection.h"
#include "engine/core/Ref.h"

class ProjectInstaller : public engine::Installer {
public:
    void InstallBindings(engine::DiContainer& container) override;

    engine::Ref<engine::GameObject> gobjSoundControler;
    engine::Ref<engine::GameObject> gobjSceneController;
    engine::Ref<engine::GameObject> gobjTranslateController;
    engine::Ref<engine::GameObject> gobjPopUpController;
    engine::Ref<engine::GameObject> gocjEffectCombo;
    engine::Ref<engine::GameObject> gobjCover;
    engine::Ref<engine::GameObject> gobjHowToPlay;
    engine::Ref<engine::GameObject> gobjShop;
    // The object whose component carries the banner calls (IBannerAds); none in a run without ads.
    engine::Ref<engine::GameObject> gobjBannerAds;
};
