// The shop's rules and purchases: boosters bought with coins, coin packs,
// bundles and the daily offer bought through the store, and the removal of ads.
// It lives with the project's objects, so at every start it delivers purchases
// the store paid for but the game never granted, and restores the removal of
// ads from the subscriptions the player owns. The shop's panel calls it.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/foundation/EventHub.h"
#include "game/foundation/model/ShopCatalogue.h"
#include "game/ui/model/ShopRules.h"
#include "platform/PurchaseStore.h"

class Cover;
class DBController;
class PopUpController;
class ShopScreen;

class ShopController : public engine::Behaviour {
public:
    enum class Location { Shop, Daily };

    // What the shop sells; the shipped catalogue unless a test sets another.
    ShopCatalogue catalogue = ShopCatalogue::Shipped();
    engine::Ref<Cover> cover;
    // Raised by ChangeUINoads for the shop's panel, which moves its list and banner block.
    engine::Event<> onChangeUINoads;

    void Inject(engine::DiContainer& container) override;
    void Start() override;

    // The shop's panel: the phone's or the tablet's, picked at start by the layout.
    void ShowShop(std::function<void()> callback = {});
    void HideShop(std::function<void()> callback = {});
    // Bound to the panel's close button.
    void OnCloseShop();
    // Bound to the panel's no-ads button: the no-ads popup.
    void OnShowPopupNoadsClick();
    ShopScreen* CurrentShop() const;
    // Set in the scene; a run without a panel keeps the purchases and opens nothing.
    engine::Ref<ShopScreen> shopOnPhone;
    engine::Ref<ShopScreen> shopOnTablet;

    // Boosters bought with coins.
    bool CanBuyBooster(const DataItemShop& item) const;
    // Adds the boosters and takes the price; false (and nothing changes) without enough coins.
    bool BuyBooster(const DataItemShop& item);

    // A coin pack or bundle of the catalogue through the store. done(success) runs at the end.
    // False (done has run, nothing was asked of the store) when the purchase could not start.
    bool BuyProduct(const std::string& productId, std::function<void(bool success)> done = {});
    // The daily offer: sells `productId` and grants the drawn bundle's contents. The store keeps
    // which bundle was sold with the purchase, so a purchase cut off before its grant delivers
    // that bundle at the next start.
    bool BuyOffer(const std::string& productId, const BundleInfo& drawn,
                  std::function<void(bool success)> done = {});
    // An ad-removal subscription through the store.
    bool BuyNoAds(const std::string& productId, std::function<void(bool success)> done = {});
    // From the start of a purchase until its answer has been granted and handed on.
    bool IsPurchaseRunning() const { return running_; }

    // The payload the daily offer's purchases carry: this prefix and the drawn bundle's id.
    static constexpr const char* kOfferPayloadPrefix = "DAILY:";

    // The daily offer's bundle: drawn from RANDOM_OFFER_BUNDLE without repeats, what remains
    // saved at once. pick(count) chooses the position (the game's random source when empty).
    std::optional<BundleInfo> DrawDailyOffer(const std::function<int(int count)>& pick = {});

    // The store's price text of a product, empty when the store does not sell it.
    std::string PriceText(const std::string& productId) const;
    void ChangeUINoads();

    // Delivers the store's unfinished purchases and restores the removal of ads
    // when a subscription is owned; Start runs it. A purchase already granted (the game
    // stopped before the store heard so) is finished without a second grant. All the
    // deliveries are saved in one commit and finished with the store at once. A run whose
    // data store cannot save leaves them pending for a run that can.
    void RestorePurchases();

    // The saved key listing the purchases granted but perhaps not yet finished with the store.
    // It lands in the same commit as the grant, and a mark goes once its purchase is no longer
    // pending, so the list stays as short as the store's pending list.
    static constexpr const char* kGrantedPurchasesKey = "IAP_GRANTED_PURCHASES";

private:
    struct Order {
        std::string productId;
        Location location = Location::Shop;
        shop_rules::PurchaseGrant grant;
        bool noAds = false;
        std::function<void(bool)> done;
        std::string payload;
    };
    struct Delivery {
        Order order;
        platform::StorePurchase purchase;
    };
    bool StartPurchase(Order order);
    void Finish(const Order& order, const platform::PurchaseResult& result);
    // Grants, saves and then finishes the purchase with the store; then reports it.
    void Deliver(const Order& order, const platform::StorePurchase& purchase);
    // What an unfinished purchase grants, by the payload it was sold with; none (logged) when
    // this version does not know it.
    std::optional<Order> OrderFor(const platform::StorePurchase& purchase) const;
    // The grants and the purchases' marks in one commit; false (and nothing saved) when it failed.
    // A purchase already marked is granted no second time.
    bool SaveGrants(DBController& db, const std::vector<Delivery>& deliveries);
    // False, logged, when this run's data store keeps nothing: money purchases are closed then.
    static bool CanSave(const char* what);
    // Drops the marks of purchases the store no longer reports as pending.
    void PruneGrantedMarks(DBController& db);
    void Report(const Order& order);
    void GrantNoAds();
    void ShowCover();
    void HideCover();
    void Push(EventId id);
    static platform::PurchaseStore* Store();

    engine::Ref<PopUpController> popUpController_;
    bool running_ = false;
    bool restoring_ = false;
};
