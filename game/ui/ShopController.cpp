/*
 * Sells boosters for coins and products for money, and makes sure a paid purchase is granted once
 * even when the game stops halfway. A money purchase runs from StartPurchase through the store's
 * answer to Finish, then to Deliver, or to GrantNoAds for an ad removal. RestorePurchases takes
 * the same grant path at start for whatever the store still lists as unfinished. Both rely on one
 * order: SaveGrants commits the goods together with the transaction marks, only then is the store
 * told to finish, and only after that may PruneGrantedMarks drop a mark.
 */
#include "game/ui/ShopController.h"

#include <algorithm>
#include <set>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Injection.h"
#include "game/foundation/DBController.h"
#include "game/foundation/EventHub.h"
#include "game/foundation/OutcomeCommit.h"
#include "game/foundation/SoundController.h"
#include "game/foundation/model/GameState.h"
#include "game/services/AdmobController.h"
#include "game/services/AnalyticsEventSender.h"
#include "game/services/ApplovinMaxController.h"
#include "game/services/FirebaseAnalyticController.h"
#include "game/services/PlayOnLogoAd.h"
#include "game/ui/Cover.h"
#include "game/ui/PopUpController.h"
#include "game/ui/ShopScreen.h"
#include "platform/Services.h"

namespace {

// Streams the number instead of using std::to_string, so no padding zeros appear: 4.99 gives
// "4.99" where std::to_string would give "4.990000", and 5.0 gives "5".
std::string PriceNumber(double price) {
    std::ostringstream out;
    out << price;
    return out.str();
}

}  // namespace

// Asked for anew at each use and may be null, so callers test the result before they touch it.
platform::PurchaseStore* ShopController::Store() {
    return platform::Services::Current().store;
}

// A cover that is already set is kept. Either reference may stay empty, which is why the cover and
// popup calls test it first.
void ShopController::Inject(engine::DiContainer& container) {
    if (!cover) cover = container.TryResolveRef<Cover>();
    popUpController_ = container.TryResolveRef<PopUpController>();
}

// Falls back to the other panel when the preferred one is missing: a phone layout with only
// shopOnTablet set still gets the tablet panel. The result is null only when neither is set.
ShopScreen* ShopController::CurrentShop() const {
    ShopScreen* preferred = GameState::isPhoneLayout ? shopOnPhone.Get() : shopOnTablet.Get();
    return preferred ? preferred : (shopOnPhone ? shopOnPhone.Get() : shopOnTablet.Get());
}

void ShopController::ShowShop(std::function<void()> callback) {
    ShopScreen* shop = CurrentShop();
    if (!shop) {
        engine::Log::Warning("ShopController: no shop panel in this run");
        return;
    }
    shop->ShowScreen(std::move(callback));
}

// With a panel the callback runs after the panel's hide delay; without one it runs at once, so a
// caller waiting for the shop to close is not left hanging.
void ShopController::HideShop(std::function<void()> callback) {
    if (ShopScreen* shop = CurrentShop()) {
        shop->HideScreen(std::move(callback));
    } else if (callback) {
        callback();
    }
}

void ShopController::OnCloseShop() {
    HideShop();
}

void ShopController::OnShowPopupNoadsClick() {
    if (ShopScreen* shop = CurrentShop()) shop->Play(static_cast<int>(SoundId::Click));
    if (popUpController_) popUpController_->ShowPopupNoads();
}

void ShopController::Start() {
    RestorePurchases();
}

bool ShopController::CanBuyBooster(const DataItemShop& item) const {
    auto db = DBController::Instance();
    return db && shop_rules::CanBuyBooster(db->COIN.Get(), item.price);
}

// Tests the price itself, so a caller need not have asked CanBuyBooster first. The early return
// comes before any stock is touched.
bool ShopController::BuyBooster(const DataItemShop& item) {
    auto db = DBController::Instance();
    if (!db || !shop_rules::CanBuyBooster(db->COIN.Get(), item.price)) return false;
    {
        // The booster and its price land in one commit: a kill between them gives nothing away.
        OutcomeCommit commit(db->Store(), "The booster purchase");
        if (item.itemType == ShopItemType::Shuffer)
            db->SUFFLE_STOCK += item.amount;
        else
            db->ROTATE_STOCK += item.amount;
        // Who takes the coins depends on the scene. In play, an item priced 50 pushes CoinChange
        // with -50 and the balance is not touched here; elsewhere ChangeCoins takes the 50
        // directly. Doing both would charge twice. Either way it has to happen before Commit, or
        // the price would fall outside the booster's commit.
        if (GameState::currentScene == SceneKind::GamePlay) {
            // The play screen takes the coins and shows them.
            EventHub::PushEvent(EventId::UpdateUIItem);
            EventHub::PushEvent(EventId::CoinChange, -item.price);
        } else {
            db->ChangeCoins(-static_cast<long long>(item.price), "Shop");
            EventHub::PushEvent(EventId::LoadUIBuyOffer);
        }
        commit.Commit();
    }
    // Pushed after the commit scope has closed, since the panel's listeners read the coin balance
    // back from DBController to refresh the total and the buy buttons.
    EventHub::PushEvent(EventId::UpdateUIBuyItemWithCoin);
    return true;
}

// A missing DBController counts as able to save here. Deliver meets that case on its own and
// leaves the purchase unfinished.
bool ShopController::CanSave(const char* what) {
    auto db = DBController::Instance();
    if (!db || db->Store().SavesWrites()) return true;
    engine::Log::Error(std::string("This copy of the game can not save (its saved data is in use or "
                                   "read-only): ") +
                       what + " is not sold in this run");
    return false;
}

// The grant is looked up before the store is asked, so a product without a known grant never
// reaches payment. The grant travels in the order, and a later change of the catalogue does not
// alter what this purchase delivers.
bool ShopController::BuyProduct(const std::string& productId, std::function<void(bool)> done) {
    auto grant = shop_rules::GrantFor(catalogue, productId);
    if (!grant) {
        engine::Log::Error("The shop sells no coin pack or bundle " + productId);
        if (done) done(false);
        return false;
    }
    return StartPurchase({productId, Location::Shop, *grant, false, std::move(done), {}});
}

// The payload ties the purchase to the drawn bundle rather than to the product: a bundle with id
// "b3" is sold with "DAILY:b3". OrderFor takes the same prefix off again, so the two must change
// together.
bool ShopController::BuyOffer(const std::string& productId, const BundleInfo& drawn,
                              std::function<void(bool)> done) {
    return StartPurchase({productId, Location::Daily, shop_rules::GrantOf(drawn), false, std::move(done),
                          kOfferPayloadPrefix + drawn.id});
}

// The order has an empty grant and noAds set. That flag lets StartPurchase skip the save check and
// sends Finish to GrantNoAds instead of Deliver. The design event is sent before the start, so it
// also counts attempts that are refused.
bool ShopController::BuyNoAds(const std::string& productId, std::function<void(bool)> done) {
    AnalyticsEventSender::TrackDesignEvent("NO_ADS");
    engine::Log::Info("111111");
    const bool started = StartPurchase({productId, Location::Shop, {}, true, std::move(done), {}});
    ChangeUINoads();
    return started;
}

// Each refusal runs done(false) before it returns false, and does so before running_ or the cover
// is touched, so a refused order leaves a running purchase undisturbed.
bool ShopController::StartPurchase(Order order) {
    auto* store = Store();
    if (!store) {
        engine::Log::Error("No store; the purchase of " + order.productId + " can not start");
        if (order.done) order.done(false);
        return false;
    }
    if (running_) {
        engine::Log::Warning("A purchase is running; " + order.productId + " is refused");
        if (order.done) order.done(false);
        return false;
    }
    // A coin pack, a bundle or an offer is only worth paying for when its grant is kept; an owned
    // subscription stays with the store.
    if (!order.noAds && !CanSave(order.productId.c_str())) {
        if (order.done) order.done(false);
        return false;
    }
    // Raised before the store is called: if the answer came within that call, raising it
    // afterwards would leave the shop marked as busy for good.
    running_ = true;
    ShowCover();
    engine::Ref<ShopController> self(this);
    // Copied out first because the lambda moves order away in the same call, and the order in
    // which arguments are evaluated is not fixed.
    const std::string productId = order.productId;
    const std::string payload = order.payload;
    store->Purchase(productId, payload,
                    [self, order = std::move(order)](const platform::PurchaseResult& result) {
                        // The shop went with its scene: the purchase stays unfinished and the next
                        // start delivers it.
                        if (!self) return;
                        self->Finish(order, result);
                    });
    return true;
}

void ShopController::Finish(const Order& order, const platform::PurchaseResult& result) {
    // The next purchase may start only once this answer has been granted and handed on, and then
    // even when a listener of the grant failed.
    struct EndOfPurchase {
        bool& running;
        ~EndOfPurchase() { running = false; }
    } end{running_};
    const bool success = result.status == platform::PurchaseStatus::Success;
    // Only a Failed status is logged as a warning. Any other status that is not Success passes as
    // an ordinary "success: False", and done still receives false for it.
    if (result.status == platform::PurchaseStatus::Failed) {
        engine::Log::Warning("Purchase of " + order.productId + " failed: " + result.message);
    } else {
        engine::Log::Info(std::string("success: ") + (success ? "True" : "False"));
    }
    // The cover goes away for every result, before anything is granted.
    HideCover();
    if (success) {
        if (order.noAds) {
            GrantNoAds();
        } else {
            Deliver(order, result.purchase);
        }
    }
    running_ = false;
    if (order.done) order.done(success);
}

// Every early return leaves the store untold, so the purchase stays on its unfinished list and
// RestorePurchases meets it again. Telling the store before SaveGrants succeeded would lose a paid
// grant.
void ShopController::Deliver(const Order& order, const platform::StorePurchase& purchase) {
    auto db = DBController::Instance();
    if (!db) {
        // Nothing can be saved: the purchase stays unfinished for a start that has the data store.
        engine::Log::Error("No data store; the purchase " + purchase.transactionId + " is delivered later");
        return;
    }
    if (!db->Store().SavesWrites()) {
        engine::Log::Error("This copy of the game can not save; the purchase " + purchase.transactionId +
                           " of " + order.productId + " is left for a run that can");
        return;
    }
    // SaveGrants also returns true for a transaction marked earlier. It adds nothing then, but the
    // store still gets told to finish it.
    if (!SaveGrants(*db, {{order, purchase}})) {
        engine::Log::Error("The grant of purchase " + purchase.transactionId + " of " + order.productId +
                           " could not be saved; it is delivered again at the next start");
        return;
    }
    // The grant and its mark are saved together, so the store may forget the purchase now; a
    // stop before it does is answered at the next start by the mark.
    if (auto* store = Store(); store && !purchase.transactionId.empty()) {
        // Finish first, prune second: the mark may go only when the store has stopped listing the
        // purchase.
        store->FinishPurchase(purchase.transactionId);
        PruneGrantedMarks(*db);
    }
    // The coins are in COIN already; screens only refresh what they show.
    Push(GameState::currentScene == SceneKind::GamePlay ? EventId::UpdateUIItem : EventId::LoadUIBuyOffer);
    Report(order);
}

namespace {

// The transaction ids marked as granted; a value that does not read is logged and taken as none.
std::vector<std::string> GrantedMarks(engine::KeyValueStore& kv) {
    std::vector<std::string> marks;
    if (!kv.HasKey(ShopController::kGrantedPurchasesKey)) return marks;
    auto json = kv.GetJson(ShopController::kGrantedPurchasesKey);
    // An unreadable value yields an empty list rather than an error, so callers go on as if no
    // purchase had been marked.
    if (!json || !json->is_array()) {
        engine::Log::Error(std::string("Saved key \"") + ShopController::kGrantedPurchasesKey +
                           "\" is not a list of purchases; taken as empty");
        return marks;
    }
    for (const auto& id : *json) {
        if (id.is_string())
            marks.push_back(id.get<std::string>());
        else
            engine::Log::Error(std::string("Saved key \"") + ShopController::kGrantedPurchasesKey +
                               "\" holds a purchase that is not text; left out");
    }
    return marks;
}

// An empty list removes the key, which GrantedMarks reads back as no marks. The result reports
// whether the write was accepted, and SaveGrants will not commit without it.
bool SaveMarks(engine::KeyValueStore& kv, const std::vector<std::string>& marks) {
    if (marks.empty()) return kv.DeleteKey(ShopController::kGrantedPurchasesKey);
    return kv.SetJson(ShopController::kGrantedPurchasesKey, engine::Json(marks));
}

}  // namespace

// Sums all deliveries first and then changes each balance once. Two packs of 100 and 500 coins,
// the second with 2 rotates, become one change of 600 coins and one of 2 rotates. The balances are
// noted before the batch opens, so a failure can put them back.
bool ShopController::SaveGrants(DBController& db, const std::vector<Delivery>& deliveries) {
    engine::KeyValueStore& kv = db.Store();
    const int coin = db.COIN, rotate = db.ROTATE_STOCK, shuffle = db.SUFFLE_STOCK;
    {
        engine::KeyValueBatch batch(kv);
        if (!batch.IsOpen()) return false;
        std::vector<std::string> marks = GrantedMarks(kv);
        // The set answers whether an id is known, while the vector keeps the saved order. Ids are
        // added to both during the loop, so a transaction repeated within the same deliveries is
        // skipped just like one from an earlier run.
        std::set<std::string> marked(marks.begin(), marks.end());
        shop_rules::PurchaseGrant total;
        for (const auto& [order, purchase] : deliveries) {
            // A purchase without a transaction id cannot be marked, so it is granted each time it
            // gets here.
            if (!purchase.transactionId.empty()) {
                // Granted once per transaction, however often it is handed over.
                if (!marked.insert(purchase.transactionId).second) {
                    engine::Log::Warning("The purchase " + purchase.transactionId + " was granted before");
                    continue;
                }
                marks.push_back(purchase.transactionId);
            }
            total.coin += order.grant.coin;
            total.rotate += order.grant.rotate;
            total.shuffle += order.grant.shuffle;
        }
        if (total.rotate != 0) db.ROTATE_STOCK += total.rotate;
        if (total.shuffle != 0) db.SUFFLE_STOCK += total.shuffle;
        db.ChangeCoins(total.coin, "Shop");
        // The marks are written while the batch is still open, which puts them in the same commit
        // as the balances. If writing them fails, Commit is not called. The restoring below runs
        // after the batch has gone out of scope, so it is not part of the failed batch.
        if (SaveMarks(kv, marks) && batch.Commit()) return true;
    }
    // Nothing of the grant was saved: memory goes back to what the store holds, so a later write
    // cannot save coins the next start delivers again.
    if (db.COIN.Get() != coin) db.COIN = coin;
    if (db.ROTATE_STOCK.Get() != rotate) db.ROTATE_STOCK = rotate;
    if (db.SUFFLE_STOCK.Get() != shuffle) db.SUFFLE_STOCK = shuffle;
    return false;
}

// Keeps a mark as long as the store still lists its purchase, because that purchase could be
// handed over again. With marks A, B and C and only B pending, B is kept and the shorter list is
// written; when nothing drops out there is no write.
void ShopController::PruneGrantedMarks(DBController& db) {
    auto* store = Store();
    if (!store) return;
    engine::KeyValueStore& kv = db.Store();
    const std::vector<std::string> marks = GrantedMarks(kv);
    if (marks.empty()) return;
    std::set<std::string> pending;
    for (const auto& p : store->UnfinishedPurchases()) pending.insert(p.transactionId);
    std::vector<std::string> kept;
    for (const auto& id : marks) {
        if (pending.count(id)) kept.push_back(id);
    }
    if (kept.size() != marks.size()) SaveMarks(kv, kept);
}

// Runs after the grant is saved, for live and restored purchases alike, and changes no balance. A
// product the store cannot describe is reported with the amount "0" and an empty currency.
void ShopController::Report(const Order& order) {
    auto* store = Store();
    const auto product = store ? store->Product(order.productId) : std::nullopt;
    engine::OrderedJson fields = engine::OrderedJson::object();
    fields["ITEMID"] = order.productId;
    fields["AMOUNT"] = product ? PriceNumber(product->price) : "0";
    fields["CURRENCY"] = product ? product->currency : "";
    fields["LOCATION"] = order.location == Location::Daily ? "DAILY" : "SHOP";
    AnalyticsEventSender::TrackDesignEventFields("IAP", fields);
    if (order.location == Location::Daily) return;  // the daily offer is not counted
    Push(EventId::UpdateUIBuyItemWithCoin);
    FirebaseAnalyticController::TrackingIAPLite();
    auto db = DBController::Instance();
    if (!db) return;
    IapItemCount counts = db->IAP_ITEM_COUNT.Get();
    // Looked up before CountPurchase gets the list, so it tells whether the product had a count
    // before this purchase. It decides only about the log line.
    const bool hadTrack = std::any_of(counts.lstIapItemTracks.begin(), counts.lstIapItemTracks.end(),
                                      [&](const IapItemTrack& t) { return t.itemNam == order.productId; });
    // Works on a local copy of the counts. Without a result nothing is saved and no attribution
    // event goes out; otherwise the copy is stored first, and the new count helps choose the
    // event.
    const auto count = shop_rules::CountPurchase(counts, order.productId);
    if (!count) return;
    if (!hadTrack) engine::Log::Info("Purchase count of " + order.productId + " started");
    db->IAP_ITEM_COUNT = counts;
    const auto event = shop_rules::AttributionEvent(order.productId, *count);
    if (!event) return;
    if (auto* attribution = platform::Services::Current().attribution)
        attribution->TrackEvent(*event, nullptr);
}

// The flags are set before ChangeUINoads because the panel reads GameConst::isShowAds to place its
// list. Called first, it would still leave room for the banner.
void ShopController::GrantNoAds() {
    if (auto ads = Kel::Ad::ApplovinMaxController::Instance()) ads->SetIsNoAd(true);
    if (auto logo = PlayOnLogoAd::Instance()) logo->SetIsNoAd(true);
    if (auto collapsible = Kel::Ad::AdmobController::Instance()) collapsible->SetIsNoAd(true);
    GameConst::isShowAds = false;
    GameState::isNoAdsOwned = true;
    Push(EventId::ChangeUIRemoveAds);
    // The list and its bottom block take the banner's room back.
    ChangeUINoads();
}

void ShopController::Push(EventId id) {
    // At start-up no screen listens yet, and there is nothing to refresh.
    if (restoring_ && !EventHub::HasEvent(id)) return;
    EventHub::PushEvent(id);
}

std::optional<ShopController::Order> ShopController::OrderFor(const platform::StorePurchase& purchase) const {
    const std::string& payload = purchase.payload;
    const std::string offerPrefix = kOfferPayloadPrefix;
    // A payload shorter than the prefix, the empty one included, simply does not match. For
    // "DAILY:b3" the rest, "b3", is searched among all bundles of the catalogue.
    if (payload.compare(0, offerPrefix.size(), offerPrefix) == 0) {
        // The daily offer: the bundle it drew, whatever product it was sold under.
        const std::string bundleId = payload.substr(offerPrefix.size());
        for (const BundleInfo& bundle : catalogue.dataBundle.lstBundle) {
            if (bundle.id == bundleId)
                return Order{
                    purchase.productId, Location::Daily, shop_rules::GrantOf(bundle), false, {}, payload};
        }
        engine::Log::Error("Unfinished purchase " + purchase.transactionId + " sold the offer " + bundleId +
                           ", which the catalogue lacks; kept for a later version");
        return std::nullopt;
    }
    // An unknown payload is not treated as a plain product, since the product id alone could then
    // grant something other than what was sold.
    if (!payload.empty()) {
        engine::Log::Error("Unfinished purchase " + purchase.transactionId + " carries \"" + payload +
                           "\", which this version does not know; kept for a later version");
        return std::nullopt;
    }
    auto grant = shop_rules::GrantFor(catalogue, purchase.productId);
    if (!grant) {
        engine::Log::Error("Unfinished purchase " + purchase.transactionId + " of " + purchase.productId +
                           " is not in the catalogue; kept for a later version");
        return std::nullopt;
    }
    return Order{purchase.productId, Location::Shop, *grant, false, {}, {}};
}

// Sorts the unfinished purchases into already granted, deliverable and unknown. Say the store
// lists A, B, B and C, where A is marked and C is not in the catalogue: A is only finished, B is
// granted once and finished, and C stays pending. If saving fails, just A is finished.
void ShopController::RestorePurchases() {
    auto* store = Store();
    if (!store) return;
    restoring_ = true;
    auto db = DBController::Instance();
    const std::vector<platform::StorePurchase> unfinished = store->UnfinishedPurchases();
    if (!unfinished.empty() && (!db || !db->Store().SavesWrites())) {
        engine::Log::Error(std::string(db ? "This copy of the game can not save" : "No data store") + "; " +
                           std::to_string(unfinished.size()) +
                           " paid purchase(s) are left pending for a run that can");
    } else if (!unfinished.empty()) {
        const std::vector<std::string> granted = GrantedMarks(db->Store());
        const std::set<std::string> grantedBefore(granted.begin(), granted.end());
        std::set<std::string> seen;
        std::vector<std::string> before;  // granted by an earlier run; only the store was not told
        std::vector<Delivery> deliveries;
        for (const auto& purchase : unfinished) {
            if (!seen.insert(purchase.transactionId).second) {
                engine::Log::Error("The store lists the purchase " + purchase.transactionId +
                                   " twice; it is granted once");
                continue;
            }
            if (grantedBefore.count(purchase.transactionId)) {
                engine::Log::Info("The purchase " + purchase.transactionId + " of " + purchase.productId +
                                  " was granted before; finishing it");
                before.push_back(purchase.transactionId);
                continue;
            }
            auto order = OrderFor(purchase);
            if (!order) continue;
            engine::Log::Info("Delivering the unfinished purchase " + purchase.transactionId + " of " +
                              purchase.productId);
            deliveries.push_back({std::move(*order), purchase});
        }
        // Every delivery lands in one commit, so a start with many pending purchases pays for one
        // write of the saved data and one of the store's list, and a kill leaves all or none.
        const bool saved = deliveries.empty() || SaveGrants(*db, deliveries);
        if (!saved)
            engine::Log::Error("The grants of " + std::to_string(deliveries.size()) +
                               " unfinished purchase(s) could not be saved; they are delivered again at "
                               "the next start");
        std::set<std::string> finishing(before.begin(), before.end());
        if (saved)
            for (const auto& d : deliveries) finishing.insert(d.purchase.transactionId);
        std::vector<std::string> finish;
        // Walks the store's own list to keep its order. erase returns 1 the first time and 0 after
        // that, so a purchase listed twice is finished once.
        for (const auto& purchase : unfinished)
            if (finishing.erase(purchase.transactionId)) finish.push_back(purchase.transactionId);
        if (!finish.empty()) store->FinishPurchases(finish);
        PruneGrantedMarks(*db);
        // Purchases granted by an earlier run are not in deliveries, so they are not reported
        // here.
        if (saved && !deliveries.empty()) {
            Push(GameState::currentScene == SceneKind::GamePlay ? EventId::UpdateUIItem
                                                                : EventId::LoadUIBuyOffer);
            for (const auto& d : deliveries) Report(d.order);
        }
    }
    // Stands outside the save check: owned subscriptions remove the ads even in a run that cannot
    // save, because the store keeps that ownership.
    if (!store->OwnedSubscriptions().empty()) GrantNoAds();
    restoring_ = false;
}

// Only the first kShopSlots bundles can be drawn, or all of them when the catalogue has fewer. The
// returned position indexes the catalogue directly, so it has to lie within that count. The
// reduced offer list is saved even if the player never buys.
std::optional<BundleInfo> ShopController::DrawDailyOffer(const std::function<int(int)>& pick) {
    auto db = DBController::Instance();
    const auto& bundles = catalogue.dataBundle.lstBundle;
    if (!db || bundles.empty()) return std::nullopt;
    RandomOfferBundle offers = db->RANDOM_OFFER_BUNDLE.Get();
    const int count = std::min<int>(static_cast<int>(bundles.size()), ScriptableBundle::kShopSlots);
    const int index = shop_rules::DrawOfferBundle(
        offers, pick ? pick : [](int n) { return engine::Random::Range(0, n); }, count);
    db->RANDOM_OFFER_BUNDLE = offers;
    return bundles[static_cast<size_t>(index)];
}

// The empty text doubles as the sign that a product cannot be sold: ItemConsumable::InitPrice
// disables the buy button on it.
std::string ShopController::PriceText(const std::string& productId) const {
    auto* store = Store();
    if (!store) return {};
    auto product = store->Product(productId);
    return product ? product->priceText : std::string{};
}

void ShopController::ChangeUINoads() {
    onChangeUINoads.Invoke();
    if (ShopScreen* shop = CurrentShop()) shop->ChangeUINoads();
}

void ShopController::ShowCover() {
    if (cover) cover->ShowCover();
}

void ShopController::HideCover() {
    if (cover) cover->HideCover();
}
