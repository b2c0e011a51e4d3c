/*
 * Shows one purchasable package and passes a press on its button to the shop. A non-empty product
 * id decides both whether the item is visible and whether a press buys.
 */
#include "game/ui/ItemNoads.h"

#include "engine/core/GameObject.h"
#include "engine/core/Injection.h"
#include "game/foundation/SoundController.h"
#include "game/ui/ShopController.h"

void ItemNoads::Inject(engine::DiContainer& container) {
    if (!shopController) shopController = container.TryResolveRef<ShopController>();
}

void ItemNoads::Bind() {
    // Start and InitPackage both come through here in either order, so the flag keeps one press
    // from buying twice. Without a button it stays clear and a later call can still bind.
    if (bound_ || !btnBuy) return;
    bound_ = true;
    engine::Ref<ItemNoads> self(this);
    btnBuy->onClick.Subscribe([self] {
        if (self) self->OnBuyPackageClick();
    });
}

void ItemNoads::Start() {
    Bind();
    if (!Filled()) gameObject().SetActive(false);
}

void ItemNoads::InitPackage(const std::string& productId, const std::string& priceText,
                            const std::string& icon, const std::string& title) {
    Bind();
    productId_ = productId;
    if (txtPrice) txtPrice->SetText(priceText);
    if (txtTitle) txtTitle->SetText(title);
    if (imgNoAds && !icon.empty()) imgNoAds->SetSprite(icon);
    gameObject().SetActive(Filled());
}

void ItemNoads::OnBuyPackageClick() {
    if (!Filled() || !shopController) return;
    shopController->BuyNoAds(productId_);
}
