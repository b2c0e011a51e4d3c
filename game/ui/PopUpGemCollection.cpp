/*
 * Opens in two stages, cover then panel, and fills the month boxes between them, so they are
 * loaded before the panel moves. Names, counts and sprites are matched by month index. Both
 * callbacks check IsOpen, because the popup may be closed or opened again while they wait.
 */
#include "game/ui/PopUpGemCollection.h"

#include "engine/base/Log.h"
#include "game/foundation/DBController.h"
#include "game/foundation/TranslateController.h"
#include "game/modes/model/DailyCalendar.h"

void PopUpGemCollection::ShowPopUp(float y, float duration, Callback onComplete) {
    engine::Ref<PopUpGemCollection> self(this);
    open_ = true;
    ShowCover(kCoverSeconds, [self, y, duration, onComplete] {
        if (!self || !self->IsOpen()) return;
        self->UpdataDataCollection();
        self->PopUpBase::ShowPopUp(y, duration, onComplete);
    });
}

void PopUpGemCollection::HidePopUp(float y, float duration, Callback onComplete) {
    engine::Ref<PopUpGemCollection> self(this);
    PopUpBase::HidePopUp(y, duration, [self, onComplete] {
        if (onComplete) onComplete();
        // Opened again during the slide-out: the panel and cover now belong to the new opening and
        // stay on.
        if (!self || self->IsOpen()) return;
        if (self->tfmPopup) self->tfmPopup->gameObject().SetActive(false);
        self->HideCover();
    });
}

void PopUpGemCollection::UpdataDataCollection() {
    monthNames_ = Translate() ? Translate()->LstStrText(ListTextId::LT_Month) : std::vector<std::string>{};
    if (monthNames_.size() < static_cast<size_t>(daily::kMonths))
        engine::Log::Info("PopUpGemCollection: " + std::to_string(monthNames_.size()) + " month names");
    GemMonth gems;
    if (DBController* db = DBController::Instance().Get()) gems = db->GEM_MONTH.Get();
    // Must come before the loop, which indexes lstGemMonth up to kMonths - 1 without a size check.
    daily::NormaliseGems(gems);
    // A scene with five boxes loads only the first five months.
    for (int i = 0; i < daily::kMonths && static_cast<size_t>(i) < lstCollectionItem.size(); ++i) {
        CollectionItemUI* item = lstCollectionItem[static_cast<size_t>(i)].Get();
        if (!item) continue;
        item->LoadData(i, daily::NameAt(monthNames_, i), gems.lstGemMonth[static_cast<size_t>(i)],
                       daily::NameAt(lstSprGemCoverUnlock, i), daily::NameAt(lstSprGemCoverLock, i),
                       daily::NameAt(lstSprGem, i));
    }
}
