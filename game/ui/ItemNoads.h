// One ad-removal package of the no-ads popup: its title, store price and picture, and its buy
// button. An item that no package filled stays hidden and never buys.
#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

class ShopController;

class ItemNoads : public engine::Behaviour {
public:
    void Inject(engine::DiContainer& container) override;
    void Start() override;
    void InitPackage(const std::string& productId, const std::string& priceText, const std::string& icon,
                     const std::string& title);
    // Buys the package through the shop; nothing for an item without one.
    void OnBuyPackageClick();
    bool Filled() const { return !productId_.empty(); }
    const std::string& ProductId() const { return productId_; }

    engine::Ref<engine::Text> txtTitle;
    engine::Ref<engine::Text> txtPrice;
    engine::Ref<engine::Image> imgNoAds;
    engine::Ref<engine::Button> btnBuy;
    engine::Ref<ShopController> shopController;

private:
    void Bind();
    std::string productId_;
    bool bound_ = false;
};
