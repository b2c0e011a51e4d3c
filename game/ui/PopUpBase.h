// The base of every popup: a panel that slides in and out vertically over a dimming cover.
// The component sits on the popup's root, which stays active; the panel and the cover are
// children that are shown and hidden.
#pragma once
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

class SceneController;
class SoundController;
class TranslateController;

class PopUpBase : public engine::Behaviour {
public:
    using Callback = std::function<void()>;

    static constexpr float kHiddenY = -1800.f;
    static constexpr float kSlideSeconds = 0.6f;
    static constexpr float kCoverAlpha = 0.9f;
    static constexpr float kCoverFadeOutSeconds = 1.f;

    void Inject(engine::DiContainer& container) override;

    virtual void HideCover(Callback onComplete = {});
    // Slides the panel to `y` with a back-in ease; the panel stays where it ends, off-screen.
    virtual void HidePopUp(float y, float duration, Callback onComplete = {});
    // Shows the panel and slides it to `y` with a back-out ease.
    virtual void ShowPopUp(float y, float duration, Callback onComplete = {});
    virtual void ShowCover(float duration, Callback onComplete = {});

    // Open from a show until the next hide (what the controller and tests ask).
    bool IsOpen() const { return open_; }
    engine::Transform* TfmPopup() const { return tfmPopup.Get(); }

    // Set in the scene.
    engine::Ref<engine::Transform> tfmPopup;
    engine::Ref<engine::Image> imgCover;

protected:
    void PlaySound(int soundId) const;
    // Whether the cover and the panel catch taps: from a show until the hide starts.
    void SetTakesTaps(bool on);
    // Covers the screen, slides the panel in to `y`, runs `onComplete`, and `delay` seconds later
    // (real time) shows `exit`, unless the popup has closed or `sameOpening` says it was opened
    // again since. `exit` is hidden until then.
    void ShowWithLateExit(float y, float duration, Callback onComplete, engine::Ref<engine::GameObject> exit,
                          float delay, std::function<bool()> sameOpening);
    // Back to the home scene: the unlock popup, when one is open over this one, slides away first;
    // `beforeChange` runs just before the change, and this popup is put away while the screen is black.
    void LeaveToMain(PopUpBase* unlock, const char* who, Callback beforeChange = {});
    SceneController* Scenes() const { return sceneController_.Get(); }
    TranslateController* Translate() const { return translateController_.Get(); }

    engine::Ref<SoundController> soundController_;
    engine::Ref<SceneController> sceneController_;
    engine::Ref<TranslateController> translateController_;
    bool open_ = false;
};
