/*
 * Offers the store's subscription packages and turns the offer off once the ads are bought away.
 * FillItems matches the packages with the known kinds and keeps the number of filled items in
 * filled_. Both the delayed call from Start and ShowPopUp fill only while that number is zero, so
 * a filled list isn't rebuilt, while an empty one is tried again at the next opening. ShowPopUp
 * then refreshes the owned state and slides the panel in after the cover.
 */
#include "game/ui/PopupNoads.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "game/foundation/TranslateController.h"
#include "game/foundation/model/GameState.h"
#include "game/ui/model/ShopRules.h"
#include "platform/Services.h"

void PopupNoads::Start() {
    engine::Ref<PopupNoads> self(this);
    Invoke(
        [self] {
            // The popup may be gone, or already filled by an early opening, when the delay ends.
            if (self && self->filled_ == 0) self->FillItems();
        },
        kFillDelaySeconds);
}

bool PopupNoads::FillItems() {
    const platform::PurchaseStore* store = platform::Services::Current().store;
    if (!store) {
        engine::Log::Warning("PopupNoads: no store; no package to offer");
        return false;
    }
    std::vector<platform::StoreProduct> subscriptions;
    for (const auto& product : store->Products())
        if (product.type == platform::ProductType::Subscription) subscriptions.push_back(product);
    // Built in the order of subscriptions, so a fill's packageIndex, which refers to this list,
    // also picks the right product below.
    std::vector<std::string> types;
    for (const auto& s : subscriptions) types.push_back(s.packageType);
    // A list set on the popup takes precedence over the shipped one.
    const auto& kinds = lstSubName.empty() ? ShopCatalogue::Shipped().subNames.lstSubName : lstSubName;
    const auto fills = shop_rules::FillPackages(types, kinds, static_cast<int>(lstItemAds.size()));
    const TranslateController* translate = Translate();
    // Serves as both the count and the index of the next item, so a repeated fill starts again at
    // the first item.
    filled_ = 0;
    for (const auto& fill : fills) {
        ItemNoads* item = lstItemAds[static_cast<size_t>(filled_)].Get();
        if (!item) continue;
        const auto& product = subscriptions[static_cast<size_t>(fill.packageIndex)];
        // Seven days is the fallback title for every label other than one month and three months.
        TextId title = TextId::T_7Days;
        if (fill.label == SubscriptionLabel::OneMonth) title = TextId::T_1Month;
        if (fill.label == SubscriptionLabel::ThreeMonths) title = TextId::T_3Months;
        item->InitPackage(product.id, product.priceText,
                          fill.entry.icon.empty() ? "" : "icon_" + fill.entry.icon,
                          translate ? translate->StrText(title) : std::string());
        ++filled_;
    }
    // Items no package filled stay hidden: they never buy.
    for (size_t i = static_cast<size_t>(filled_); i < lstItemAds.size(); ++i)
        if (lstItemAds[i]) lstItemAds[i]->gameObject().SetActive(false);
    if (filled_ == 0) engine::Log::Warning("PopupNoads: the store offers no known subscription package");
    return filled_ > 0;
}

void PopupNoads::ShowOwned() {
    const bool owned = GameState::isNoAdsOwned;
    if (txtNotice) {
        txtNotice->type = owned ? TextId::T_AdsRemoved : TextId::T_NoticeNoads;
        txtNotice->Apply();
    }
    // Works in both directions: the buy buttons are enabled again if the removal isn't owned.
    for (const auto& item : lstItemAds)
        if (item && item->btnBuy) item->btnBuy->SetInteractable(!owned);
}

void PopupNoads::ShowPopUp(float y, float duration, Callback onComplete) {
    if (filled_ == 0) FillItems();
    // Read at each opening, because the ownership can change between two of them.
    ShowOwned();
    open_ = true;
    engine::Ref<PopupNoads> self(this);
    ShowCover(0.5f, [self, y, duration, onComplete] {
        // The cover's callback comes later, so open_ is tested again: a popup no longer open by
        // then must not slide in.
        if (self && self->open_) self->PopUpBase::ShowPopUp(y, duration, onComplete);
    });
}

void PopupNoads::HidePopUp(float y, float duration, Callback onComplete) {
    engine::Ref<PopupNoads> self(this);
    PopUpBase::HidePopUp(y, duration, [self, onComplete] {
        if (onComplete) onComplete();
        if (!self) return;
        if (self->tfmPopup) self->tfmPopup->gameObject().SetActive(false);
        self->HideCover();
    });
}
