// The shop's panel and its item views: boosters bought with coins (each enabled only while the
// coins cover its price, refreshed on every coin change), coin packs and bundles bought through
// the store, and the ad-removal button. Purchases go through the shop controller; the panel keeps
// nothing beyond what it shows.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/foundation/model/ShopCatalogue.h"

class ShopController;
class ShopScreen;
class SoundController;
class TranslateController;

// One coin-priced booster.
class ItemShop : public engine::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;
    void InitData(const DataItemShop& entry, ShopScreen* shop);
    // Enabled only while the coins cover the price.
    void UpdateUI();
    void OnBuyClick();
    const DataItemShop& Data() const { return data_; }

    engine::Ref<engine::Image> imgItem;
    std::string sprRotate = "icon_rotate";
    std::string sprShuffer = "icon_shuffle";
    engine::Ref<engine::Text> txtPrice;
    engine::Ref<engine::Text> txtAmount;
    engine::Ref<engine::Button> btnItemShop;

private:
    DataItemShop data_;
    engine::Ref<ShopScreen> shop_;
    engine::EventToken token_ = 0;
    bool listening_ = false;
    bool bound_ = false;
};

// A coin pack or a bundle sold through the store.
class ItemConsumable : public engine::Behaviour {
public:
    void InitPackage(const std::string& productId, int coin, int rotate, int shuffle, ShopScreen* shop);
    void InitPrice();
    void OnBuyItemClick();
    const std::string& StrId() const { return strId_; }

    engine::Ref<engine::Text> txtName;  // bundles only
    engine::Ref<engine::Text> txtPrice;
    engine::Ref<engine::Text> txtValueCoin;
    engine::Ref<engine::Text> txtValueRotate;
    engine::Ref<engine::Text> txtValueSpawn;
    engine::Ref<engine::GameObject> gobjItemCoin;
    engine::Ref<engine::GameObject> gobjItemRotate;
    engine::Ref<engine::GameObject> gobjItemSpawn;
    engine::Ref<engine::Button> btnBuy;

private:
    std::string strId_;
    engine::Ref<ShopScreen> shop_;
    bool bound_ = false;
};

// Makes its object pulse: after a 5 s pause it grows to 1.5 times in 0.5 s and shrinks back in
// 0.5 s, over and over, so the eye finds the best offers.
class ShopAnim : public engine::Behaviour {
public:
    static constexpr float kPauseSeconds = 5.f;
    static constexpr float kGrowSeconds = 0.5f;
    static constexpr float kGrownScale = 1.5f;

    void Start() override;
    void OnDestroy() override;
    // Stops the running pulse (if any) and starts it again from the pause.
    void Restart();

private:
    engine::Sequence sequence_;
};

class ShopScreen : public engine::Behaviour {
public:
    static constexpr float kHideSeconds = 0.6f;
    // The list's layout is refitted this long after it was switched off and on again.
    static constexpr float kLayoutRestartSeconds = 0.1f;

    void Inject(engine::DiContainer& container) override;
    void Start() override;
    void OnDestroy() override;
    // The shared sounds by id (SoundId); nothing without a sound controller.
    void Play(int soundId) const;

    void ShowScreen(std::function<void()> callback = {});
    void HideScreen(std::function<void()> callback = {});
    bool IsShown() const { return shown_; }
    // Prices, boosters and the coin counter, from the catalogue, the store and the saved coins.
    void LoadUI();
    void RefreshCoin();
    // On a phone: the list's bottom padding and the bottom block's place follow whether ads show
    // (room for the banner under them), then the list's layout restarts. A tablet keeps its layout.
    void ChangeUINoads();
    // Switches the list off and on, and fits its content a moment later.
    void RestartListLayout();
    // The content's height from its active rows, spacing and padding, so the scroll reaches the last row.
    void FitContent();
    ShopController* Controller() const { return controller.Get(); }
    engine::GameObject* GobjPanel() const { return gobjPanel.Get(); }

    engine::Ref<ShopController> controller;
    engine::Ref<engine::GameObject> gobjPanel;
    engine::Ref<engine::Text> txtCoin;
    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::Button> btnNoads;
    std::vector<engine::Ref<ItemShop>> lstItemShop;
    std::vector<engine::Ref<ItemConsumable>> lstItemCoin;
    std::vector<engine::Ref<ItemConsumable>> lstItemBundle;
    // The item list: a vertical scroll view whose content stacks the rows.
    engine::Ref<engine::VerticalLayoutGroup> contentShop;
    engine::Ref<engine::RectTransform> rctContentShop;
    engine::Ref<engine::ScrollRect> scrShop;
    // The block under the list (the ad-removal offer).
    engine::Ref<engine::Transform> tfmBottomBanner;

private:
    engine::Ref<SoundController> sound_;
    engine::Ref<TranslateController> translate_;
    engine::EventToken coinToken_ = 0;
    bool listening_ = false;
    bool shown_ = false;
    bool bound_ = false;
};
