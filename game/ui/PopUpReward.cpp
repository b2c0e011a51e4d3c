/*
 * Shows the chosen booster's picture and delays the close button. Call InitUIPopUp before showing,
 * since ShowPopUp does not set the picture. Every show and hide changes opening_, which cancels a
 * close-button timer still running.
 */
#include "game/ui/PopUpReward.h"

#include "engine/core/GameObject.h"

void PopUpReward::InitUIPopUp(int type) {
    // An unknown type leaves both rewardType and the picture unchanged, so the two keep matching.
    if (type != static_cast<int>(RewardType::Rotate) && type != static_cast<int>(RewardType::Spawn)) return;
    rewardType = type;
    if (imgFunc) imgFunc->SetSprite(type == static_cast<int>(RewardType::Spawn) ? sprSpawn : sprRotate);
}

void PopUpReward::ShowPopUp(float y, float duration, Callback onComplete) {
    open_ = true;
    const int opening = ++opening_;
    engine::Ref<PopUpReward> self(this);
    ShowCover(0.5f, [self, y, duration, onComplete, opening] {
        // Closed while the cover came up: no slide-in.
        if (!self || !self->open_) return;
        if (self->btnClose) self->btnClose->gameObject().SetActive(false);
        self->PopUpBase::ShowPopUp(y, duration, onComplete);
        // The delay counts from the start of the slide, so the slide's own time is part of it.
        self->Invoke(
            [self, opening] {
                if (self && self->opening_ == opening && self->btnClose)
                    self->btnClose->gameObject().SetActive(true);
            },
            kCloseDelaySeconds, true);
    });
}

void PopUpReward::HidePopUp(float y, float duration, Callback onComplete) {
    ++opening_;
    engine::Ref<PopUpReward> self(this);
    PopUpBase::HidePopUp(y, duration, [self, onComplete] {
        if (onComplete) onComplete();
        if (!self) return;
        if (self->tfmPopup) self->tfmPopup->gameObject().SetActive(false);
        self->HideCover();
    });
}
