#include "game/foundation/SceneController.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/core/Injection.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UITween.h"
#include "game/foundation/model/GameState.h"

std::string SceneNameText(SceneName scene) {
    switch (scene) {
        case SceneName::Main:
            return "Main";
        case SceneName::GamePlay:
            return "GamePlay";
        case SceneName::Tutorial:
            return "Tutorial";
    }
    return "Main";
}

std::string SceneVariantName(SceneName scene, bool phoneLayout) {
    const std::string name = SceneNameText(scene);
    return phoneLayout ? name : name + "_Tablet";
}

bool IsPhoneRatio(int width, int height) {
    if (height <= 0) return false;
    return static_cast<float>(width) / static_cast<float>(height) < 0.625f;
}

void SceneController::Inject(engine::DiContainer& container) {
    bannerAds_ = container.TryResolveRef<IBannerAds>();
}

void SceneController::Awake() {
    GameState::isPhoneLayout = IsPhoneRatio(engine::Screen::width(), engine::Screen::height());
}

void SceneController::OnEnable() {
    if (listening_) return;
    loadedToken_ =
        engine::SceneManager::sceneLoaded().Subscribe([this](const std::string&) { OnSceneLoaded(); });
    listening_ = true;
}

void SceneController::OnDisable() {
    if (!listening_) return;
    engine::SceneManager::sceneLoaded().Unsubscribe(loadedToken_);
    listening_ = false;
}

void SceneController::Start() {
    previousScene = SceneName::Main;
    currentScene = SceneName::Main;
    // The first scene opens out of black.
    ShowFade();
    FadeTo(1.f, [this] { FadeTo(0.f, [this] { HideFade(); }); });
}

void SceneController::OnSceneLoaded() {
    // The first scene only arms the callback (the start-up fade covers it); every later scene
    // load fades the black screen out.
    if (callBackLoadScreen) {
        auto callback = callBackLoadScreen;
        callback();
    }
    callBackLoadScreen = [this] { FadeOutBlackScreen(); };
}

void SceneController::ChangeScene(SceneName scene, std::function<void()> onCompleteFade) {
    if (changing_) {
        engine::Log::Info("A scene change is already running; the change to " + SceneNameText(scene) +
                          " is ignored");
        return;
    }
    changing_ = true;
    previousScene = currentScene;
    currentScene = scene;
    ShowFade();
    FadeTo(1.f, [this, scene, onCompleteFade = std::move(onCompleteFade)] {
        if (onCompleteFade) onCompleteFade();
        // The black pause runs on real time, so a paused game (time scale 0) still leaves.
        Invoke([this, scene] { LoadTarget(scene); }, kBlackPauseSeconds, true);
    });
}

void SceneController::LoadTarget(SceneName scene) {
    changing_ = false;
    engine::SceneManager::LoadScene(SceneVariantName(scene, GameState::isPhoneLayout));
    IBannerAds* ads = bannerAds_.Get();
    if (!ads) return;
    if (currentScene != SceneName::Main) {
        ads->EnableCoverBanner(true);
        ads->ShowBanner();
    } else {
        ads->EnableCoverBanner(false);
        ads->HideBanner();
    }
}

void SceneController::FadeOutBlackScreen() {
    FadeTo(0.f, [this] { HideFade(); });
}

void SceneController::FadeTo(float alpha, std::function<void()> onComplete) {
    if (!imgFadeUI) {
        // Without the fade image the change still happens, only without the black screen.
        if (onComplete) onComplete();
        return;
    }
    engine::Tween::KillTarget(imgFadeUI);
    // The fades run on real time as well: a change completes while the game is paused.
    engine::UITween::Fade(*imgFadeUI, alpha, kFadeSeconds)
        .SetEase(engine::Ease::Linear)
        .SetRealtime()
        .OnComplete(std::move(onComplete));
}

void SceneController::ShowFade() {
    if (imgFadeUI) imgFadeUI->gameObject().SetActive(true);
}

void SceneController::HideFade() {
    if (imgFadeUI) imgFadeUI->gameObject().SetActive(false);
}
