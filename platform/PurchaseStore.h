// The app store: the products on sale with their prices, purchases, and what
// the player owns. A consumable (coins, bundles) stays unfinished until the
// game says it granted and saved it, so a purchase interrupted before the grant
// is delivered again at the next start; a subscription stays owned.
// Callbacks always arrive on the main thread, in a later frame.
#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class ProductType { Consumable, Subscription };

struct StoreProduct {
    std::string id;
    ProductType type = ProductType::Consumable;
    std::string title;
    std::string priceText;    // as the store shows it, "$0.99"
    double price = 0;         // the same as a number, 0.99
    std::string currency;     // ISO code, "USD"
    std::string packageType;  // subscriptions: "WEEKLY", "MONTHLY", "THREE_MONTH"...
};

// One paid purchase as the store keeps it.
struct StorePurchase {
    std::string transactionId;
    std::string productId;
    // What the game sold under the product, as it asked the store to keep it with the purchase
    // (the daily offer sells one product for the bundle it drew); empty when the product says all.
    std::string payload = {};
    bool operator==(const StorePurchase&) const = default;
};

enum class PurchaseStatus {
    Success,    // paid; a consumable is unfinished until FinishPurchase
    Cancelled,  // the player backed out
    Failed,     // the store could not take the payment; `message` says why
};

struct PurchaseResult {
    PurchaseStatus status = PurchaseStatus::Failed;
    std::string message;
    StorePurchase purchase;  // filled on success
};

class PurchaseStore {
public:
    virtual ~PurchaseStore() = default;

    virtual std::vector<StoreProduct> Products() const = 0;
    std::optional<StoreProduct> Product(const std::string& productId) const;

    // Starts a purchase; onDone runs once with its outcome. A second purchase
    // while one runs, or an unknown product, fails. The store keeps `payload` with the
    // purchase and hands it back with it, in the answer and among the unfinished purchases.
    virtual void Purchase(const std::string& productId, const std::string& payload,
                          std::function<void(const PurchaseResult&)> onDone) = 0;
    void Purchase(const std::string& productId, std::function<void(const PurchaseResult&)> onDone) {
        Purchase(productId, std::string(), std::move(onDone));
    }
    // Paid consumables the game has not finished yet, oldest first.
    virtual std::vector<StorePurchase> UnfinishedPurchases() const = 0;
    // The game granted and saved this purchase: the store forgets it.
    virtual void FinishPurchase(const std::string& transactionId) = 0;
    // The same for several purchases at once; a store that keeps them in one file writes it once.
    virtual void FinishPurchases(const std::vector<std::string>& transactionIds) {
        for (const auto& id : transactionIds) FinishPurchase(id);
    }
    // Product ids of the subscriptions the player owns.
    virtual std::vector<std::string> OwnedSubscriptions() const = 0;
};

// The store's confirmation sheet: shows the product and its price with Buy and
// Cancel; answer(true) when the player buys.
class PurchaseSheet {
public:
    virtual ~PurchaseSheet() = default;
    virtual void Present(const StoreProduct& product, std::function<void(bool buy)> answer) = 0;
};

// The product list of a catalogue file ({"products": [...]}). A wrong entry is
// logged with the file's name and left out; a missing or broken file gives none.
std::vector<StoreProduct> ReadStoreCatalogue(const std::filesystem::path& file);

}  // namespace platform
