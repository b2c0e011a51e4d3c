/*
 * Fills one month box by letting daily::BoxFor turn the gem count into the unlocked state, the
 * amount text and what is visible, then applying that to whichever images and texts are set.
 */
#include "game/ui/CollectionItemUI.h"

#include "engine/core/GameObject.h"
#include "game/modes/model/DailyCalendar.h"

namespace {

void SetSprite(engine::Image& image, const std::string& name) {
    // An empty name removes the picture, so a box loaded again does not keep the previous one.
    if (name.empty())
        image.ClearSprite();
    else
        image.SetSprite(name);
}

}  // namespace

void CollectionItemUI::LoadData(int month, const std::string& name, int count, const std::string& coverUnlock,
                                const std::string& coverLock, const std::string& gem) {
    const daily::GemBox box = daily::BoxFor(count);
    month_ = month;
    if (txtMonth) txtMonth->SetText(name);
    if (txtAmountGem) {
        txtAmountGem->SetText(box.amount);
        txtAmountGem->gameObject().SetActive(box.showAmount);
    }
    if (imgGemCover) SetSprite(*imgGemCover, box.unlocked ? coverUnlock : coverLock);
    if (imgGem) {
        SetSprite(*imgGem, gem);
        imgGem->gameObject().SetActive(box.showGem);
    }
    if (imgBox) SetSprite(*imgBox, box.unlocked ? sprUnLock : sprLock);
}
