/*
 * Each show draws a bundle, fills the rows and the price, then slides in with a delayed exit. The
 * bundle in offered_ links drawing to buying: OnBuyItemClick sends it with strId and does nothing
 * until a bundle is set. opening_ changes on every show and hide, so a late callback can tell that
 * its opening is over.
 */
#include "game/ui/PopUpDailyOffer.h"

#include <memory>

#include "engine/core/Injection.h"
#include "game/ui/ShopController.h"

void PopUpDailyOffer::Inject(engine::DiContainer& container) {
    PopUpBase::Inject(container);
    if (!shop) shop = container.TryResolveRef<ShopController>();
}

void PopUpDailyOffer::Start() {
    if (!bound_ && btnBuy) {
        engine::Ref<PopUpDailyOffer> self(this);
        btnBuy->onClick.Subscribe([self] {
            if (self) self->OnBuyItemClick();
        });
    }
    bound_ = true;
    // A popup already opened before Start keeps its exit as ShowPopUp left it.
    if (gobjNoThanks && !open_) gobjNoThanks->SetActive(false);
}

void PopUpDailyOffer::InitPackage(const BundleInfo& bundle) {
    offered_ = bundle;
    const auto text = [](const engine::Ref<engine::Text>& t, int n) {
        if (t) t->SetText("x" + std::to_string(n));
    };
    text(txtValueCoin, bundle.coin);
    text(txtValueRotate, bundle.itemRotate);
    text(txtValueSpawn, bundle.itemSuffle);
    // Labels are written even for hidden rows: itemRotate 0 sets "x0" and hides its row.
    if (gobjItemCoin) gobjItemCoin->SetActive(bundle.coin > 0);
    if (gobjItemRotate) gobjItemRotate->SetActive(bundle.itemRotate != 0);
    if (gobjItemSpawn) gobjItemSpawn->SetActive(bundle.itemSuffle != 0);
}

void PopUpDailyOffer::InitPrice() {
    const std::string price = shop ? shop->PriceText(strId) : std::string();
    if (txtPrice) txtPrice->SetText(price);
    // Without a shop or a price text the button stays visible but cannot be pressed.
    if (btnBuy) btnBuy->SetInteractable(!price.empty());
}

void PopUpDailyOffer::ShowPopUp(float y, float duration, Callback onComplete) {
    if (shop) {
        // When nothing is drawn, the previous bundle and its labels stay.
        if (auto drawn = shop->DrawDailyOffer()) InitPackage(*drawn);
    }
    InitPrice();
    open_ = true;
    const int opening = ++opening_;
    engine::Ref<PopUpDailyOffer> self(this);
    ShowWithLateExit(y, duration, onComplete, gobjNoThanks, kNoThanksDelaySeconds,
                     [self, opening] { return self && self->opening_ == opening; });
}

void PopUpDailyOffer::HidePopUp(float y, float duration, Callback onComplete) {
    // Makes the exit's check fail, so a hide within the delay stops the button from appearing.
    ++opening_;
    engine::Ref<PopUpDailyOffer> self(this);
    PopUpBase::HidePopUp(y, duration, [self, onComplete] {
        if (onComplete) onComplete();
        if (!self) return;
        if (self->tfmPopup) self->tfmPopup->gameObject().SetActive(false);
        self->HideCover();
    });
}

void PopUpDailyOffer::OnBuyItemClick() {
    if (!shop || !offered_) return;
    engine::Ref<PopUpDailyOffer> self(this);
    // A purchase that could not start leaves the popup open; an ended purchase closes it.
    auto started = std::make_shared<bool>(false);
    *started = shop->BuyOffer(strId, *offered_, [self, started](bool) {
        if (!self || !*started) return;
        self->HidePopUp(kHiddenY, 1.f);
    });
}
