// A scripted store for tests: records every call, keeps each purchase waiting
// until the test answers it, and holds the unfinished and owned lists the test sets.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/PurchaseStore.h"

namespace platform {

class FakePurchaseStore : public PurchaseStore {
public:
    std::vector<StoreProduct> products;
    std::vector<std::string> calls;  // "Purchase:<id>", "Finish:<transaction>"
    std::vector<StorePurchase> unfinished;
    std::vector<std::string> owned;
    std::vector<std::string> finished;

    // The usual catalogue: five coin packs, four bundles, three subscriptions, priced in USD.
    FakePurchaseStore();

    std::vector<StoreProduct> Products() const override { return products; }
    using PurchaseStore::Purchase;
    void Purchase(const std::string& productId, const std::string& payload,
                  std::function<void(const PurchaseResult&)> onDone) override;
    std::vector<StorePurchase> UnfinishedPurchases() const override { return unfinished; }
    void FinishPurchase(const std::string& transactionId) override;
    std::vector<std::string> OwnedSubscriptions() const override { return owned; }

    bool HasPending() const { return !pending_.empty(); }
    // Answers the oldest waiting purchase. A success records it as the local store does.
    void Answer(PurchaseStatus status, const std::string& message = {});

private:
    struct Pending {
        std::string productId;
        std::string payload;
        std::function<void(const PurchaseResult&)> onDone;
    };
    std::vector<Pending> pending_;
    int nextTransaction_ = 1;
};

}  // namespace platform
