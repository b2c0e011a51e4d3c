/*
 * Moves the tutorial popup in and out as two coroutines, each of which finishes one tween before
 * starting the next. Opening dims first and slides second, closing runs in the reverse order, so
 * with both parts set the panel moves over a dimmed screen. Tap blocking switches at the start of
 * either routine, ahead of the pictures. The remaining setters write to the texts and buttons, and
 * skip a reference that is not set.
 */
#include "game/ui/ModeTutoUI.h"

#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UITween.h"
#include "game/board/CharController.h"

using namespace engine;

void ModeTutoUI::SetTakesTaps(bool on) {
    if (imgBlackPanel) imgBlackPanel->raycastTarget = on;
    if (!tfmPopupUp) return;
    CanvasGroup* group = tfmPopupUp->gameObject().GetComponent<CanvasGroup>();
    // No CanvasGroup means nothing was switched off here yet, so there is nothing to turn back on;
    // the group is added at the first switch to off.
    if (!group && on) return;
    if (!group) group = &tfmPopupUp->gameObject().AddComponent<CanvasGroup>();
    group->blocksRaycasts = on;
}

Routine ModeTutoUI::OpenPopup() {
    SetTakesTaps(true);
    if (imgBlackPanel) {
        imgBlackPanel->gameObject().SetActive(true);
        Tween::KillTarget(imgBlackPanel);
        Tween fade = UITween::Fade(*imgBlackPanel, kPanelAlpha, kSlideSeconds).SetEase(Ease::Linear);
        auto wait = fade.Await(true);
        co_await wait;
    }
    if (tfmPopupUp) {
        tfmPopupUp->gameObject().SetActive(true);
        Tween::KillTarget(tfmPopupUp);
        // Slides to the origin from wherever the panel stands, which is kHiddenY after a full
        // close. With the fade before it, opening takes 0.5 + 0.5 = 1 second.
        Tween slide =
            Tween::MoveLocal(tfmPopupUp, Vector3(0.f, 0.f, 0.f), kSlideSeconds).SetEase(Ease::OutBack);
        auto wait = slide.Await(true);
        co_await wait;
    }
    // The fairy belongs to the scene: asked for at each use.
    if (auto fairy = CharController::Instance()) fairy->ShowAnimation(FairyAnim::talk_idle, true);
}

Routine ModeTutoUI::ClosePopup() {
    // The slide and the fade are pictures only: what lies below answers at once.
    SetTakesTaps(false);
    if (tfmPopupUp) {
        Tween::KillTarget(tfmPopupUp);
        Tween slide = Tween::MoveLocalY(tfmPopupUp, kHiddenY, kSlideSeconds).SetEase(Ease::InBack);
        auto wait = slide.Await(true);
        co_await wait;
        // Deactivated only after the slide has been awaited, or the panel would vanish in place
        // instead of moving out.
        tfmPopupUp->gameObject().SetActive(false);
    }
    if (imgBlackPanel) {
        Tween::KillTarget(imgBlackPanel);
        Tween fade = UITween::Fade(*imgBlackPanel, 0.f, kSlideSeconds).SetEase(Ease::Linear);
        auto wait = fade.Await(true);
        co_await wait;
        imgBlackPanel->gameObject().SetActive(false);
    }
}

void ModeTutoUI::KillTweens() {
    if (imgBlackPanel) Tween::KillTarget(imgBlackPanel);
    if (tfmPopupUp) Tween::KillTarget(tfmPopupUp);
}

void ModeTutoUI::SetModeNameAndGuide(const std::string& title, const std::string& text) {
    if (txtModeName) txtModeName->SetText(title);
    if (txtGuide) txtGuide->SetText(text);
}

void ModeTutoUI::SetTutoModeText(const std::string& text) {
    if (txtTutoMode) txtTutoMode->SetText(text);
}

void ModeTutoUI::ActiveBtnNext() {
    if (gobjNext) gobjNext->SetActive(true);
}
void ModeTutoUI::DeActiveBtnNext() {
    if (gobjNext) gobjNext->SetActive(false);
}
void ModeTutoUI::ActiveBtnBack() {
    if (gobjBack) gobjBack->SetActive(true);
}
void ModeTutoUI::DeActiveBtnBack() {
    if (gobjBack) gobjBack->SetActive(false);
}

void ModeTutoUI::SetBtnStatus(bool next, bool back) {
    if (btnNext) btnNext->SetInteractable(next);
    if (btnBack) btnBack->SetInteractable(back);
}
