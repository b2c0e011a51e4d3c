/*
 * Shows the shop panel, fills its slots from the controller's catalogue and passes clicks on to
 * ShopController. ShowScreen leads to LoadUI, which hands each slot its product and price; a slot
 * click goes back through the panel to the controller. Balances are not kept here but read from
 * DBController, again after a purchase event or callback. Delayed calls and event handlers hold an
 * engine::Ref and test it, since the object may be gone when they run. ShopAnim is separate and
 * only pulses its own transform.
 */
#include "game/ui/ShopScreen.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Injection.h"
#include "game/board/model/HudRules.h"
#include "game/foundation/DBController.h"
#include "game/foundation/EventHub.h"
#include "game/foundation/SoundController.h"
#include "game/foundation/TranslateController.h"
#include "game/foundation/model/GameConst.h"
#include "game/foundation/model/GameState.h"
#include "game/ui/ShopController.h"

namespace {

std::string Times(int n) {
    return "x" + std::to_string(n);
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& s) {
    if (text) text->SetText(s);
}

void PlayClick(ShopScreen* shop) {
    if (shop) shop->Play(static_cast<int>(SoundId::Click));
}

}  // namespace

// ---- boosters ----

void ItemShop::OnEnable() {
    // The flag keeps one registration per item, so token_ always belongs to the listener that
    // OnDisable removes.
    if (listening_) return;
    engine::Ref<ItemShop> self(this);
    token_ = EventHub::AddListener(EventId::UpdateUIBuyItemWithCoin, [self](const std::any&) {
        if (self) self->UpdateUI();
    });
    listening_ = true;
    // Coins may have changed while the item was disabled and not listening, so the button is
    // brought up to date at once.
    UpdateUI();
}

void ItemShop::OnDisable() {
    if (!listening_) return;
    if (EventHub::HasEvent(EventId::UpdateUIBuyItemWithCoin))
        EventHub::RemoveListener(EventId::UpdateUIBuyItemWithCoin, token_);
    listening_ = false;
}

// Runs at every LoadUI, so bound_ keeps the click from being subscribed again; a second handler
// would buy twice per click. The handler reads data_ when clicked and therefore sells the latest
// entry.
void ItemShop::InitData(const DataItemShop& entry, ShopScreen* shop) {
    data_ = entry;
    shop_ = shop;
    if (!bound_ && btnItemShop) {
        bound_ = true;
        engine::Ref<ItemShop> self(this);
        btnItemShop->onClick.Subscribe([self] {
            if (self) self->OnBuyClick();
        });
    }
    UpdateUI();
    const DBController* db = DBController::Instance().Get();
    engine::Log::Info("============================= DB: " + std::to_string(db ? db->COIN.Get() : 0) +
                      " ========== PRICE: " + std::to_string(data_.price));
    SetText(txtPrice, std::to_string(data_.price));
    SetText(txtAmount, Times(data_.amount));
    if (imgItem) imgItem->SetSprite(data_.itemType == ShopItemType::Shuffer ? sprShuffer : sprRotate);
}

// Exactly the price is enough: with a price of 50, 50 coins enable the button and 49 do not.
// Without a data store it stays disabled.
void ItemShop::UpdateUI() {
    if (!btnItemShop) return;
    const DBController* db = DBController::Instance().Get();
    btnItemShop->SetInteractable(db && db->COIN.Get() >= data_.price);
}

void ItemShop::OnBuyClick() {
    PlayClick(shop_.Get());
    ShopController* controller = shop_ ? shop_->Controller() : nullptr;
    if (!controller) return;
    // Without enough coins nothing happens (the button is disabled then anyway).
    if (!controller->BuyBooster(data_)) return;
    if (shop_) shop_->RefreshCoin();
}

// ---- coin packs and bundles ----

void ItemConsumable::InitPackage(const std::string& productId, int coin, int rotate, int shuffle,
                                 ShopScreen* shop) {
    // Slots are reused for packs and bundles, so the parts a product lacks are hidden. A coin pack
    // of 500 arrives with 0 rotates and 0 shuffles: the coin part shows "x500" and the other two
    // are switched off.
    strId_ = productId;
    shop_ = shop;
    SetText(txtValueCoin, Times(coin));
    SetText(txtValueRotate, Times(rotate));
    SetText(txtValueSpawn, Times(shuffle));
    if (gobjItemCoin) gobjItemCoin->SetActive(coin > 0);
    if (gobjItemRotate) gobjItemRotate->SetActive(rotate != 0);
    if (gobjItemSpawn) gobjItemSpawn->SetActive(shuffle != 0);
    if (!bound_ && btnBuy) {
        bound_ = true;
        engine::Ref<ItemConsumable> self(this);
        btnBuy->onClick.Subscribe([self] {
            if (self) self->OnBuyItemClick();
        });
    }
}

// Uses the id stored by InitPackage, so it has to run after it.
void ItemConsumable::InitPrice() {
    ShopController* controller = shop_ ? shop_->Controller() : nullptr;
    const std::string price = controller ? controller->PriceText(strId_) : std::string();
    SetText(txtPrice, price);
    // A product the store does not sell can not be bought.
    if (btnBuy) btnBuy->SetInteractable(!price.empty());
}

void ItemConsumable::OnBuyItemClick() {
    PlayClick(shop_.Get());
    ShopController* controller = shop_ ? shop_->Controller() : nullptr;
    if (!controller) return;
    // The callback holds the panel, not this item, because the total is shown there and the item
    // may be gone by the time the store answers. It refreshes whatever the result.
    engine::Ref<ShopScreen> shop = shop_;
    controller->BuyProduct(strId_, [shop](bool) {
        if (shop) shop->RefreshCoin();
    });
}

// ---- the panel ----

void ShopScreen::Inject(engine::DiContainer& container) {
    sound_ = container.TryResolveRef<SoundController>();
    translate_ = container.TryResolveRef<TranslateController>();
    if (!controller) controller = container.TryResolveRef<ShopController>();
}

void ShopScreen::Play(int soundId) const {
    if (sound_) sound_->PlaySound(static_cast<SoundId>(soundId), false);
}

void ShopScreen::Start() {
    // Buttons and the coin listener are each guarded by their own flag, so a repeated Start adds
    // no second handler.
    if (!bound_) {
        bound_ = true;
        engine::Ref<ShopScreen> self(this);
        if (btnClose)
            btnClose->onClick.Subscribe([self] {
                if (self && self->controller) self->controller->OnCloseShop();
            });
        if (btnNoads)
            btnNoads->onClick.Subscribe([self] {
                if (self && self->controller) self->controller->OnShowPopupNoadsClick();
            });
    }
    if (!listening_) {
        engine::Ref<ShopScreen> self(this);
        coinToken_ = EventHub::AddListener(EventId::UpdateUIBuyItemWithCoin, [self](const std::any&) {
            if (self) self->RefreshCoin();
        });
        listening_ = true;
    }
    // A panel that was shown before Start ran stays open.
    if (!shown_ && gobjPanel) gobjPanel->SetActive(false);
}

void ShopScreen::OnDestroy() {
    if (listening_ && EventHub::HasEvent(EventId::UpdateUIBuyItemWithCoin))
        EventHub::RemoveListener(EventId::UpdateUIBuyItemWithCoin, coinToken_);
    listening_ = false;
}

void ShopScreen::ShowScreen(std::function<void()>) {
    Play(static_cast<int>(SoundId::Show));
    shown_ = true;
    // Must come before LoadUI: that schedules FitContent through Invoke, and cancelling later
    // would drop it along with the old hide.
    CancelInvokes();
    if (gobjPanel) gobjPanel->SetActive(true);
    LoadUI();
}

void ShopScreen::HideScreen(std::function<void()> callback) {
    Play(static_cast<int>(SoundId::Hide));
    shown_ = false;
    engine::Ref<ShopScreen> self(this);
    // shown_ is tested when the delay ends, so a panel reopened meanwhile is not switched off. The
    // callback is held separately and runs even if the panel no longer exists.
    Invoke(
        [self, callback] {
            if (self && !self->shown_ && self->gobjPanel) self->gobjPanel->SetActive(false);
            if (callback) callback();
        },
        kHideSeconds, true);
}

void ShopScreen::LoadUI() {
    ChangeUINoads();
    if (controller) {
        const ShopCatalogue& catalogue = controller->catalogue;
        const auto& packs = catalogue.coinPacks;
        for (size_t i = 0; i < lstItemCoin.size(); ++i) {
            if (!lstItemCoin[i]) continue;
            // Values and ids are two parallel lists, so a slot is filled only when both reach its
            // index. A slot beyond them keeps the product it had.
            if (i < packs.lstValue.size() && i < packs.lstStrCoinId.size())
                lstItemCoin[i]->InitPackage(packs.lstStrCoinId[i], packs.lstValue[i], 0, 0, this);
            lstItemCoin[i]->InitPrice();
        }
        const auto& bundles = catalogue.dataBundle.lstBundle;
        for (size_t i = 0; i < lstItemBundle.size(); ++i) {
            if (!lstItemBundle[i]) continue;
            if (i < bundles.size()) {
                const BundleInfo& b = bundles[i];
                // A bundle's id is also the product id it is sold under in the store.
                lstItemBundle[i]->InitPackage(b.id, b.coin, b.itemRotate, b.itemSuffle, this);
            }
            // "{0} {1}": the localised word and the bundle's number.
            if (lstItemBundle[i]->txtName && translate_)
                lstItemBundle[i]->txtName->SetText(translate_->StrText(TextId::T_Bundle) + " " +
                                                   std::to_string(i + 1));
            lstItemBundle[i]->InitPrice();
        }
        const auto& boosters = catalogue.dataShopCoin.data;
        for (size_t i = 0; i < lstItemShop.size() && i < boosters.size(); ++i)
            if (lstItemShop[i]) lstItemShop[i]->InitData(boosters[i], this);
    }
    RefreshCoin();
}

void ShopScreen::RefreshCoin() {
    const DBController* db = DBController::Instance().Get();
    SetText(txtCoin, hud::FormatN0(db ? db->COIN.Get() : 0));
}

void ShopScreen::ChangeUINoads() {
    // Only the phone layout moves its list. The padding is set before the layout restart because
    // FitContent later adds it to the height.
    if (!GameState::isPhoneLayout) return;
    const shop_rules::ShopListPlaces places = shop_rules::ListPlaces(GameConst::isShowAds);
    if (contentShop) contentShop->padding.bottom = places.bottomPadding;
    RestartListLayout();
    if (tfmBottomBanner) {
        engine::Vector3 p = tfmBottomBanner->localPosition();
        p.y = places.bottomBannerY;
        tfmBottomBanner->SetLocalPosition(p);
    }
}

void ShopScreen::RestartListLayout() {
    if (!rctContentShop) return;
    engine::GameObject& list = rctContentShop->gameObject();
    // Switching the list off and on makes it lay itself out anew; the height is measured only
    // after kLayoutRestartSeconds.
    list.SetActive(false);
    list.SetActive(true);
    engine::Ref<ShopScreen> self(this);
    Invoke(
        [self] {
            if (self) self->FitContent();
        },
        kLayoutRestartSeconds);
}

// Sets the height to padding plus active children plus the gaps between them. With padding 10 and
// 20, spacing 5 and three rows of 100, that is 30 + 300 + 2 * 5 = 340. Inactive children take
// neither height nor a gap, and the width stays as it was.
void ShopScreen::FitContent() {
    if (!rctContentShop) return;
    const engine::RectOffset pad = contentShop ? contentShop->padding : engine::RectOffset{};
    const float spacing = contentShop ? contentShop->spacing : 0.f;
    float height = pad.top + pad.bottom;
    int rows = 0;
    for (engine::Transform* child : rctContentShop->children()) {
        if (!child->gameObject().activeSelf()) continue;
        if (auto* rect = dynamic_cast<engine::RectTransform*>(child)) height += rect->sizeDelta().y;
        ++rows;
    }
    if (rows > 1) height += spacing * static_cast<float>(rows - 1);
    const engine::Vector2 size = rctContentShop->sizeDelta();
    rctContentShop->SetSizeDelta({size.x, height});
}

// ---- the pulse ----

void ShopAnim::Start() {
    Restart();
}

// The old sequence is killed first, or two would scale the same transform. The scale is reset
// because a kill can come in mid-pulse. Each loop waits, grows and returns to 1, so the next one
// starts without a jump.
void ShopAnim::Restart() {
    sequence_.Kill();
    engine::Ref<engine::Transform> self(&transform());
    self->SetLocalScale({1.f, 1.f, 1.f});
    sequence_ = engine::Sequence::Create();
    sequence_.AppendInterval(kPauseSeconds)
        .Append(engine::Tween::Scale(self, {kGrownScale, kGrownScale, kGrownScale}, kGrowSeconds)
                    .SetEase(engine::Ease::Linear))
        .Append(engine::Tween::Scale(self, {1.f, 1.f, 1.f}, kGrowSeconds).SetEase(engine::Ease::Linear))
        .SetLoops(-1);
}

// The sequence loops without end, so it has to be stopped here.
void ShopAnim::OnDestroy() {
    sequence_.Kill();
}
