// The settings popup: the sound and vibration switches, each saved at once and shown with its
// localised on or off picture, and the restart (hidden in the main scene), tutorial, shop and
// close buttons, which the popup controller binds to its handlers.
#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "game/ui/PopUpBase.h"

class PopUpSetting : public PopUpBase {
public:
    void Start() override;

    void ShowPopUp(float y, float duration, Callback onComplete = {}) override;
    void HidePopUp(float y, float duration, Callback onComplete = {}) override;

    // The click sounds first, so turning sound off still plays it and turning it on plays none.
    void OnSoundClick();
    void OnVibrateClick();
    // Shows each switch's stored state.
    void RefreshSwitches();
    // The restart button is shown in every scene but the main one (phone or tablet).
    static bool ShowsRestartIn(const std::string& sceneName);

    engine::Ref<engine::Button> btnRestart;
    engine::Ref<engine::Button> btnSound;
    engine::Ref<engine::Button> btnVibrate;
    engine::Ref<engine::Button> btnTutorial;
    engine::Ref<engine::Button> btnShop;
    engine::Ref<engine::Button> btnHowToPlay;
    // Set in the scene; bound to the popup controller's close handler.
    engine::Ref<engine::Button> btnClose;

private:
    void ShowSwitch(const engine::Ref<engine::Button>& button, bool on);
    bool bound_ = false;
};
