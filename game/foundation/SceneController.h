// Switches between the game's scenes behind a black full-screen fade, remembers the current and
// the previous scene, picks the phone or tablet variant of every scene by the screen's shape and
// shows the ad banner on the game screens only. One instance lives for the whole run.
#pragma once
#include <functional>
#include <string>

#include "engine/base/Event.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/foundation/IBannerAds.h"

enum class SceneName { Main = 0, GamePlay = 1, Tutorial = 2 };

// "Main", "GamePlay", "Tutorial".
std::string SceneNameText(SceneName scene);
// The scene to load for `scene`: its name on a phone layout, "<name>_Tablet" otherwise.
std::string SceneVariantName(SceneName scene, bool phoneLayout);
// Width / height below 0.625 (taller than 10:16) is a phone; 0.625 or wider is a tablet.
bool IsPhoneRatio(int width, int height);

class SceneController : public engine::Behaviour {
public:
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kBlackPauseSeconds = 0.3f;

    void Inject(engine::DiContainer& container) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    // Fades to black, runs `onCompleteFade`, waits 0.3 s of real time and loads the scene's
    // variant; the banner follows the new scene. A call while a change runs is ignored.
    void ChangeScene(SceneName scene, std::function<void()> onCompleteFade = {});
    // Fades the black image out and hides it.
    void FadeOutBlackScreen();

    SceneName CurrentScene() const { return currentScene; }
    SceneName PreviousScene() const { return previousScene; }
    bool IsChanging() const { return changing_; }

    // Set in the scene.
    engine::Ref<engine::Image> imgFadeUI;
    std::function<void()> callBackLoadScreen;
    SceneName previousScene = SceneName::Main;
    SceneName currentScene = SceneName::Main;

private:
    // `onKilled` runs when the fade ends, completed or killed.
    void FadeTo(float alpha, std::function<void()> onComplete, std::function<void()> onKilled = {});
    void ShowFade();
    void HideFade();
    void LoadTarget(SceneName scene);
    void OnSceneLoaded();

    engine::Ref<IBannerAds> bannerAds_;
    engine::EventToken loadedToken_ = 0;
    bool listening_ = false;
    bool changing_ = false;
    bool loadPending_ = false;  // the change's fade has ended; its load is due
    int changeSerial_ = 0;
};
