#include "game/foundation/SceneController.h"

#include <memory>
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
    // The first scene opens out of black at once (the black image starts opaque).
    ShowFade();
    FadeTo(0.f, [this] { HideFade(); });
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
    const int serial = ++changeSerial_;
    // The change goes on when its fade ends, and also when the fade is killed before its end (a
    // fade started over it): a killed fade must never leave every later change ignored.
    engine::Ref<SceneController> self(this);
    auto goOn = std::make_shared<std::function<void()>>([self, serial, scene,
                                                         onCompleteFade = std::move(onCompleteFade)] {
        if (!self || serial != self->changeSerial_ || !self->changing_ || self->loadPending_) return;
        self->loadPending_ = true;
        if (onCompleteFade) onCompleteFade();
        if (!self) return;
        // The black pause runs on real time, so a paused game (time scale 0) still leaves.
        SceneController* controller = self.Get();
        controller->Invoke([controller, scene] { controller->LoadTarget(scene); }, kBlackPauseSeconds, true);
    });
    FadeTo(
        1.f, [goOn] { (*goOn)(); }, [goOn] { (*goOn)(); });
}

void SceneController::LoadTarget(SceneName scene) {
    changing_ = false;
    loadPending_ = false;
    engine::SceneManager::LoadScene(SceneVariantName(scene, GameState::isPhoneLayout));
    IBannerAds* ads = bannerAds_.Get();
    if (!ads) return;
    // With the ads bought away no banner shows and its room is given back, on every screen.
    if (currentScene != SceneName::Main && !GameState::isNoAdsOwned) {
        ads->EnableCoverBanner(true);
        ads->ShowBanner();
    } else {
        ads->EnableCoverBanner(false);
        ads->HideBanner();
    }
}

void SceneController::FadeOutBlackScreen() {
    // A change started meanwhile (a new scene that moves on at once) keeps the screen black; its
    // own load fades it out.
    if (changing_) {
        engine::Log::Info("A scene change is running; the screen stays black");
        return;
    }
    FadeTo(0.f, [this] { HideFade(); });
}

void SceneController::FadeTo(float alpha, std::function<void()> onComplete, std::function<void()> onKilled) {
    if (!imgFadeUI) {
        // Without the fade image the change still happens, only without the black screen.
        if (onComplete) onComplete();
        return;
    }
    engine::Tween::KillTarget(imgFadeUI);
    // The fades run on real time as well: a change completes while the game is paused.
    engine::Tween fade = engine::UITween::Fade(*imgFadeUI, alpha, kFadeSeconds)
                             .SetEase(engine::Ease::Linear)
                             .SetRealtime()
                             .OnComplete(std::move(onComplete));
    // OnKill runs on every end; after a completion the change has already gone on.
    if (onKilled) fade.OnKill(std::move(onKilled));
}

void SceneController::ShowFade() {
    if (imgFadeUI) imgFadeUI->gameObject().SetActive(true);
}

void SceneController::HideFade() {
    if (imgFadeUI) imgFadeUI->gameObject().SetActive(false);
}
