// The base of every full-screen page of the home scene: shows and hides its panel with the
// animator's "isShow" bool, tells the screen controller which screen is current, and shows the
// coin balance.
#pragma once
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Text.h"
#include "game/ui/model/ScreenRules.h"

class ScreenController;
class SoundController;
class TranslateController;
class DBController;

class ScreenBase : public engine::Behaviour {
public:
    // How long the show and hide animations take, in real time.
    static constexpr float kTransitionSeconds = 0.6f;

    void Inject(engine::DiContainer& container) override;
    void Start() override;

    // Plays "Show", opens the panel, makes this the current screen and animates it in; after
    // 0.6 s of real time the bottom menu bounces, highlights this screen's button and
    // `onComplete` runs.
    virtual void ShowScreen(std::function<void()> onComplete = {});
    // Plays "Hide", bounces the bottom menu, greys every menu button out and animates the
    // screen away; after 0.6 s of real time the panel closes and `onComplete` runs.
    virtual void HideScreen(std::function<void()> onComplete = {});
    // Refreshes what the screen shows from the saved state: the coin balance here.
    virtual void LoadUI();

    ScreenId Screen() const { return screen; }
    engine::GameObject* GobjPanel() const { return gobjPanel.Get(); }

    // Set in the scene.
    engine::Ref<engine::Animator> anim;
    ScreenId screen = ScreenId::HomeScreen;
    engine::Ref<engine::Text> txtCoin;
    engine::Ref<engine::GameObject> gobjPanel;

protected:
    DBController* Db() const;
    engine::Ref<ScreenController> screenController_;
    engine::Ref<SoundController> soundController_;
    engine::Ref<TranslateController> translateController_;
};
