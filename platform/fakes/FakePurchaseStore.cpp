/*
 * Fills a fixed catalogue, queues purchases, and turns the oldest one into a result when the test
 * calls Answer(). A successful subscription goes to `owned`; any other success goes to
 * `unfinished` and waits there until FinishPurchase() removes it by transaction id.
 */
#include "platform/fakes/FakePurchaseStore.h"

#include <algorithm>

namespace platform {

FakePurchaseStore::FakePurchaseStore() {
    auto add = [this](std::string id, ProductType type, std::string priceText, double price,
                      std::string packageType = {}) {
        // The id fills two fields, so it is copied; the strings used once are moved.
        products.push_back({id, type, id, std::move(priceText), price, "USD", std::move(packageType)});
    };
    add("coin_pack_1500", ProductType::Consumable, "$0.99", 0.99);
    add("coin_pack_3200", ProductType::Consumable, "$1.99", 1.99);
    add("coin_pack_7000", ProductType::Consumable, "$3.99", 3.99);
    add("coin_pack_15000", ProductType::Consumable, "$7.99", 7.99);
    add("coin_pack_35000", ProductType::Consumable, "$14.99", 14.99);
    for (int i = 1; i <= 4; ++i)
        add("daily_bundle_" + std::to_string(i), ProductType::Consumable, "$2.99", 2.99);
    add("no_ads_weekly", ProductType::Subscription, "$1.99", 1.99, "weekly");
    add("no_ads_monthly", ProductType::Subscription, "$4.99", 4.99, "MONTHLY");
    add("no_ads_three_month", ProductType::Subscription, "$9.99", 9.99, "THREE_MONTH");
}

void FakePurchaseStore::Purchase(const std::string& productId, const std::string& payload,
                                 std::function<void(const PurchaseResult&)> onDone) {
    calls.push_back("Purchase:" + productId);
    pending_.push_back({productId, payload, std::move(onDone)});
}

void FakePurchaseStore::FinishPurchase(const std::string& transactionId) {
    calls.push_back("Finish:" + transactionId);
    finished.push_back(transactionId);
    // An unknown id removes nothing but is still recorded in both lists above.
    std::erase_if(unfinished, [&](const StorePurchase& p) { return p.transactionId == transactionId; });
}

void FakePurchaseStore::Answer(PurchaseStatus status, const std::string& message) {
    if (pending_.empty()) return;
    Pending p = std::move(pending_.front());
    // Removed before the callback runs, so the callback may start another purchase.
    pending_.erase(pending_.begin());
    PurchaseResult result{status, message, {}};
    if (status == PurchaseStatus::Success) {
        // The number advances on success only: success, failure, success gives "fake-1" and
        // "fake-2".
        result.purchase = {"fake-" + std::to_string(nextTransaction_++), p.productId, p.payload};
        auto product = Product(p.productId);
        // An id missing from the catalogue is treated like a consumable.
        if (product && product->type == ProductType::Subscription) {
            if (std::find(owned.begin(), owned.end(), p.productId) == owned.end())
                owned.push_back(p.productId);
        } else {
            unfinished.push_back(result.purchase);
        }
    }
    // Called last, so a callback that finishes the purchase at once finds it in `unfinished`.
    if (p.onDone) p.onDone(result);
}

}  // namespace platform
