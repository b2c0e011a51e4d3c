/*
 * Shows a finished collection's name and picture, bringing the cover in before the panel and
 * taking it away after. The slide-in waits for the cover and runs only if the popup still counts
 * as open by then.
 */
#include "game/ui/PopUpCollectionComplete.h"

#include "game/foundation/SoundController.h"

void PopUpCollectionComplete::LoadUI(const std::string& name, const std::string& sprite) {
    collectionName = name;
    collectionSprite = sprite;
    if (txtName) txtName->SetText(name);
    // An empty sprite name leaves the image as it was.
    if (imgCollection && !sprite.empty()) imgCollection->SetSprite(sprite);
}

void PopUpCollectionComplete::ShowPopUp(float y, float duration, Callback onComplete) {
    engine::Ref<PopUpCollectionComplete> self(this);
    open_ = true;
    ShowCover(kCoverSeconds, [self, y, duration, onComplete] {
        if (!self || !self->IsOpen()) return;
        self->PopUpBase::ShowPopUp(y, duration, onComplete);
    });
}

void PopUpCollectionComplete::HidePopUp(float y, float duration, Callback onComplete) {
    engine::Ref<PopUpCollectionComplete> self(this);
    PopUpBase::HidePopUp(y, duration, [self, onComplete] {
        if (onComplete) onComplete();
        // Tested after onComplete, so a popup reopened by then keeps its panel and cover.
        if (!self || self->IsOpen()) return;
        if (self->tfmPopup) self->tfmPopup->gameObject().SetActive(false);
        self->HideCover();
    });
}

void PopUpCollectionComplete::OnHidePopupClick() {
    PlaySound(static_cast<int>(SoundId::Click));
    HidePopUp(kHiddenY, kSlideSeconds);
}
