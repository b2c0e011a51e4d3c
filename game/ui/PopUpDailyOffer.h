// The daily offer: one bundle of coins and boosters for money, drawn at each opening without
// repeating one until every bundle has been offered. Its no-thanks exit shows a second after it
// has slid in; buying sells the popup's own product and grants the drawn bundle.
#pragma once
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/foundation/model/ShopCatalogue.h"
#include "game/ui/PopUpBase.h"

class ShopController;

class PopUpDailyOffer : public PopUpBase {
public:
    static constexpr float kNoThanksDelaySeconds = 1.f;

    void Inject(engine::DiContainer& container) override;
    void Start() override;
    void ShowPopupDailyOffer() { ShowPopUp(100.f, kSlideSeconds); }
    void ShowPopUp(float y, float duration, Callback onComplete = {}) override;
    void HidePopUp(float y, float duration, Callback onComplete = {}) override;

    void InitPackage(const BundleInfo& bundle);
    void InitPrice();
    // Bound to the buy button.
    void OnBuyItemClick();
    const std::optional<BundleInfo>& Offered() const { return offered_; }

    // The store product the popup sells, whatever bundle it shows.
    std::string strId = "daily_bundle_1";
    engine::Ref<engine::Text> txtPrice;
    engine::Ref<engine::Text> txtValueCoin, txtValueSpawn, txtValueRotate;
    engine::Ref<engine::GameObject> gobjItemRotate, gobjItemCoin, gobjItemSpawn;
    engine::Ref<engine::GameObject> gobjNoThanks;
    engine::Ref<engine::Button> btnBuy;
    // Set in the scene; the no-ads exit, bound to the popup controller's close handler.
    engine::Ref<engine::Button> btnClose;
    // None: the shop controller of the project.
    engine::Ref<ShopController> shop;

private:
    std::optional<BundleInfo> offered_;
    int opening_ = 0;
    bool bound_ = false;
};
