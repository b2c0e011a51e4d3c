/*
 * Keeps the rotate and shuffle buttons in step with the player's coins and booster stock. Both
 * refresh methods read a new wallet, and Show turns the look chosen by LookForBooster into texts,
 * icons and visible fields. Start draws the buttons once; after that the UpdateUIItem event or a
 * direct call redraws them.
 */
#include "game/board/SpawnUI.h"

#include "game/foundation/DBController.h"
#include "game/foundation/EventHub.h"
#include "game/foundation/model/GameConst.h"

void SpawnUI::Awake() {
    // The listener tests a reference to the view, so an event arriving after the view is gone does
    // nothing.
    engine::Ref<SpawnUI> self(this);
    updateToken_ = EventHub::AddListener(EventId::UpdateUIItem, [self](const std::any&) {
        if (self) self->UpdateUIItem();
    });
    listening_ = true;
}

void SpawnUI::OnDestroy() {
    if (listening_) EventHub::RemoveListener(EventId::UpdateUIItem, updateToken_);
    listening_ = false;
}

void SpawnUI::Start() {
    // Written before the tutorial check, so the labels hold prices in either case; the refresh
    // below may replace them with the ad text.
    if (txtGemRot) txtGemRot->SetText(std::to_string(GameConst::rotatePrice));
    if (txtGemReSpawn) txtGemReSpawn->SetText(std::to_string(GameConst::shufflePrice));
    if (GameConst::isTutorialGame) {
        // The guided game's boosters are free: no price, no stock.
        for (engine::GameObject* field : {gobjGemRotateField.Get(), gobjStockRotateField.Get(),
                                          gobjGemSuffleField.Get(), gobjStockSuffleField.Get()})
            if (field) field->SetActive(false);
        return;
    }
    SetRotOutOfMoney();
    SetReSpawnOutOfMoney();
}

// Built anew on each call, so no balance is cached here. Without a database the coin and stock
// fields keep the defaults of BoosterWallet, while the prices are still filled in.
BoosterWallet SpawnUI::Wallet() const {
    BoosterWallet wallet;
    if (const DBController* db = DBController::Instance().Get()) {
        wallet.coin = db->COIN.Get();
        wallet.rotateStock = db->ROTATE_STOCK.Get();
        wallet.shuffleStock = db->SUFFLE_STOCK.Get();
    }
    wallet.rotatePrice = GameConst::rotatePrice;
    wallet.shufflePrice = GameConst::shufflePrice;
    return wallet;
}

BoosterButtonMode SpawnUI::GetButtonModeByItemType(BoosterType type) const {
    // The leading :: is needed: the member of the same name hides the free function, and the call
    // with two arguments would not compile.
    return ::GetButtonModeByItemType(type, Wallet());
}

void SpawnUI::Show(const Button& b, int stock, int price) {
    const BoosterButtonLook look = LookForBooster(stock, Wallet().coin, price);
    // Exactly one of the two fields is switched on. With a stock of 2 shown as "x2", the price
    // field is hidden, though its icon and text are still updated below.
    if (b.priceField) b.priceField->SetActive(!look.showStock);
    if (b.stockField) b.stockField->SetActive(look.showStock);
    if (look.showStock && b.stock) b.stock->SetText(look.stockText);
    if (!look.adIcon) {
        if (b.icon) b.icon->SetSprite(sprtCoin);
        if (b.price) b.price->SetText(look.priceText);
        return;
    }
    if (b.price) b.price->SetText(translate ? translate("T_WatchAds") : std::string("Watch ad"));
    if (b.icon) b.icon->SetSprite(sprtAds);
}

void SpawnUI::SetRotOutOfMoney() {
    const BoosterWallet w = Wallet();
    // The values are matched by position: icon, price text, stock text, price field, stock field.
    // Swapping two of the same type compiles but fills the wrong label.
    Show({imgGemRot.Get(), txtGemRot.Get(), txtStockRotate.Get(), gobjGemRotateField.Get(),
          gobjStockRotateField.Get()},
         w.rotateStock, w.rotatePrice);
}

void SpawnUI::SetReSpawnOutOfMoney() {
    const BoosterWallet w = Wallet();
    Show({imgGemReSpawn.Get(), txtGemReSpawn.Get(), txtStockReSpawn.Get(), gobjGemSuffleField.Get(),
          gobjStockSuffleField.Get()},
         w.shuffleStock, w.shufflePrice);
}
