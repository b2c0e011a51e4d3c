/*
 * Slides a popup's panel and fades its cover on real time, and builds two longer sequences from
 * those steps. ShowPopUp and HidePopUp set open_ and the tap blocking, while the cover's picture
 * changes only through ShowCover and HideCover. A missing panel or cover counts as finished at
 * once, so a chained callback still runs. The two sequences hold a Ref to the popup and check it
 * before each delayed step.
 */
#include "game/ui/PopUpBase.h"

#include "engine/base/Log.h"
#include "engine/core/Injection.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UITween.h"
#include "game/foundation/SceneController.h"
#include "game/foundation/SoundController.h"
#include "game/foundation/TranslateController.h"

void PopUpBase::Inject(engine::DiContainer& container) {
    soundController_ = container.TryResolveRef<SoundController>();
    sceneController_ = container.TryResolveRef<SceneController>();
    translateController_ = container.TryResolveRef<TranslateController>();
}

void PopUpBase::PlaySound(int soundId) const {
    if (soundController_) soundController_->PlaySound(static_cast<SoundId>(soundId), false);
}

void PopUpBase::SetTakesTaps(bool on) {
    if (imgCover) imgCover->raycastTarget = on;
    if (!tfmPopup) return;
    engine::CanvasGroup* group = tfmPopup->gameObject().GetComponent<engine::CanvasGroup>();
    // Without a group nothing holds the panel's taps back, so one is added only when they must
    // first be let through.
    if (!group && on) return;
    if (!group) group = &tfmPopup->gameObject().AddComponent<engine::CanvasGroup>();
    group->blocksRaycasts = on;
}

void PopUpBase::ShowPopUp(float y, float duration, Callback onComplete) {
    open_ = true;
    SetTakesTaps(true);
    PlaySound(static_cast<int>(SoundId::Show));
    if (!tfmPopup) {
        if (onComplete) onComplete();
        return;
    }
    tfmPopup->gameObject().SetActive(true);
    engine::Tween::KillTarget(tfmPopup);
    // Slides run on real time: a popup is often open while the game is paused.
    engine::Tween::MoveLocalY(tfmPopup, y, duration)
        .SetEase(engine::Ease::OutBack)
        .SetRealtime()
        .OnComplete([onComplete] {
            if (onComplete) onComplete();
        });
}

void PopUpBase::HidePopUp(float y, float duration, Callback onComplete) {
    open_ = false;
    // A closing popup lets every tap through at once: its slide and fade are only pictures.
    SetTakesTaps(false);
    PlaySound(static_cast<int>(SoundId::Hide));
    if (!tfmPopup) {
        if (onComplete) onComplete();
        return;
    }
    // An unfinished slide-in would compete with this slide for the same position.
    engine::Tween::KillTarget(tfmPopup);
    // The callback keeps its own Ref and tests it, because the panel may be gone by the time the
    // slide ends.
    engine::Ref<engine::Transform> panel = tfmPopup;
    engine::Tween::MoveLocalY(tfmPopup, y, duration)
        .SetEase(engine::Ease::InBack)
        .SetRealtime()
        .OnComplete([panel, onComplete] {
            if (panel) panel->gameObject().SetActive(true);
            if (onComplete) onComplete();
        });
}

void PopUpBase::ShowCover(float duration, Callback onComplete) {
    if (!imgCover) {
        if (onComplete) onComplete();
        return;
    }
    imgCover->gameObject().SetActive(true);
    imgCover->raycastTarget = true;
    engine::Tween::KillTarget(imgCover);
    engine::UITween::Fade(*imgCover, kCoverAlpha, duration)
        .SetEase(engine::Ease::Linear)
        .SetRealtime()
        .OnComplete([onComplete] {
            if (onComplete) onComplete();
        });
}

void PopUpBase::HideCover(Callback onComplete) {
    if (!imgCover) {
        if (onComplete) onComplete();
        return;
    }
    engine::Tween::KillTarget(imgCover);
    imgCover->raycastTarget = false;  // the fade is a picture only
    engine::Ref<engine::Image> cover = imgCover;
    engine::UITween::Fade(*imgCover, 0.f, kCoverFadeOutSeconds)
        .SetEase(engine::Ease::Linear)
        .SetRealtime()
        .OnComplete([cover, onComplete] {
            if (cover) cover->gameObject().SetActive(false);
            if (onComplete) onComplete();
        });
}

// who is kept as a bare pointer until the unlock popup has slid away, 1 second later, so the text
// must outlive the call; a string literal does. beforeChange runs even when no SceneController is
// found.
void PopUpBase::LeaveToMain(PopUpBase* unlock, const char* who, Callback beforeChange) {
    engine::Ref<PopUpBase> self(this);
    auto toMain = [self, who, beforeChange = std::move(beforeChange)] {
        if (!self) return;
        if (beforeChange) beforeChange();
        SceneController* scenes = self->Scenes();
        if (!scenes) {
            engine::Log::Error(std::string(who) + ": no SceneController; the popup stays");
            return;
        }
        scenes->ChangeScene(SceneName::Main, [self] {
            if (self) self->HidePopUp(kHiddenY, 0.f);
        });
    };
    if (unlock)
        unlock->HidePopUp(kHiddenY, 1.f, std::move(toMain));
    else
        toMain();
}

void PopUpBase::ShowWithLateExit(float y, float duration, Callback onComplete,
                                 engine::Ref<engine::GameObject> exit, float delay,
                                 std::function<bool()> sameOpening) {
    if (exit) exit->SetActive(false);
    engine::Ref<PopUpBase> self(this);
    ShowCover(0.5f, [self, y, duration, onComplete, exit, delay, sameOpening] {
        // Closed while the cover came up: no slide-in.
        if (!self || !self->open_) return;
        // The qualified call skips virtual dispatch: an override of ShowPopUp that starts this
        // sequence would otherwise be entered again from here.
        self->PopUpBase::ShowPopUp(y, duration, [self, onComplete, exit, delay, sameOpening] {
            if (onComplete) onComplete();
            if (!self) return;
            self->Invoke(
                [self, exit, sameOpening] {
                    // open_ alone cannot tell that the popup was closed and reopened during the
                    // delay, so sameOpening is asked too.
                    if (self && self->open_ && sameOpening() && exit) exit->SetActive(true);
                },
                delay, true);
        });
    });
}
