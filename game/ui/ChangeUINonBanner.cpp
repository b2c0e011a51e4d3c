/*
 * Listens for the two ad events while enabled and moves the listed elements to one of two stored
 * sets of anchored positions. Both handlers check GameConst::isShowAds themselves and end in
 * Place, so an event that does not match the flag changes nothing. Start applies the layout
 * without ads, under the same check.
 */
#include "game/ui/ChangeUINonBanner.h"

#include "game/foundation/EventHub.h"
#include "game/foundation/model/GameConst.h"

void ChangeUINonBanner::OnEnable() {
    // A second enable without a disable in between would overwrite the tokens, and the first pair
    // of listeners could no longer be removed.
    if (listening_) return;
    engine::Ref<ChangeUINonBanner> self(this);
    removeToken_ = EventHub::AddListener(EventId::ChangeUIRemoveAds, [self](const std::any&) {
        if (self) self->ChangeUIRemoveAds();
    });
    useToken_ = EventHub::AddListener(EventId::ChangeUIUseAds, [self](const std::any&) {
        if (self) self->ChangeUIUseAds();
    });
    listening_ = true;
}

void ChangeUINonBanner::OnDisable() {
    if (!listening_) return;
    EventHub::RemoveListener(EventId::ChangeUIRemoveAds, removeToken_);
    EventHub::RemoveListener(EventId::ChangeUIUseAds, useToken_);
    listening_ = false;
}

void ChangeUINonBanner::Start() {
    ChangeUIRemoveAds();
}

void ChangeUINonBanner::ChangeUIUseAds() {
    if (!GameConst::isShowAds) return;
    Place(lstPosUIUseAds, bottomPosUseAds);
}

void ChangeUINonBanner::ChangeUIRemoveAds() {
    if (GameConst::isShowAds) return;
    Place(lstPosUI, bottomPosNoAds);
}

void ChangeUINonBanner::Place(const std::vector<engine::Vector2>& positions, float bottom) {
    // Only the bottom edge moves; the left offset is written back as it was.
    if (rctScrollView) rctScrollView->SetOffsetMin({rctScrollView->offsetMin().x, bottom});
    // A list shorter than the elements (scene data out of step) moves only the elements it names.
    for (size_t i = 0; i < lstRctUI.size() && i < positions.size(); ++i)
        if (lstRctUI[i]) lstRctUI[i]->SetAnchoredPosition(positions[i]);
}

void ChangeUINonBanner::GetRctUI() {
    for (const auto& rect : lstRctUI)
        if (rect) lstPosUIUseAds.push_back(rect->anchoredPosition());
    if (rctScrollView) bottomPosUseAds = rctScrollView->offsetMin().y;
}
