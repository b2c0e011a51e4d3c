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
#include "engine/ui/Image.h"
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

class ShopScreen : public engine::Behaviour {
public:
    static constexpr float kHideSeconds = 0.6f;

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

private:
    engine::Ref<SoundController> sound_;
    engine::Ref<TranslateController> translate_;
    engine::EventToken coinToken_ = 0;
    bool listening_ = false;
    bool shown_ = false;
    bool bound_ = false;
};
