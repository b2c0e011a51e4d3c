// The store of this machine: products from the catalogue file, outcomes as
// services.json scripts them (the sheet, or success, failure or cancel after a
// delay), and the player's purchases in purchases.json in the data folder, as a
// real store keeps them on its servers. The file is replaced whole by a rename,
// so a kill leaves either the old or the new list. A field or entry of the file that does not
// read is logged and left out, and the file as it was is kept beside it as purchases.json.broken.
#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/MainThreadQueue.h"
#include "platform/PurchaseStore.h"
#include "platform/ServiceSettings.h"

namespace platform {

class LocalPurchaseStore : public PurchaseStore {
public:
    // sheet: what the "sheet" outcome shows; null buys at once (runs without a screen).
    LocalPurchaseStore(StoreSimulation simulation, std::vector<StoreProduct> catalogue,
                       std::filesystem::path purchasesFile, MainThreadQueue& queue,
                       PurchaseSheet* sheet = nullptr);

    std::vector<StoreProduct> Products() const override { return catalogue_; }
    using PurchaseStore::Purchase;
    void Purchase(const std::string& productId, const std::string& payload,
                  std::function<void(const PurchaseResult&)> onDone) override;
    std::vector<StorePurchase> UnfinishedPurchases() const override { return unfinished_; }
    void FinishPurchase(const std::string& transactionId) override;
    // Forgets them all and writes the file once.
    void FinishPurchases(const std::vector<std::string>& transactionIds) override;
    std::vector<std::string> OwnedSubscriptions() const override { return owned_; }

    const std::filesystem::path& PurchasesFile() const { return file_; }

private:
    void Load();
    bool Save() const;
    void Complete(const StoreProduct& product, const std::string& payload,
                  std::function<void(const PurchaseResult&)> onDone);

    StoreSimulation simulation_;
    std::vector<StoreProduct> catalogue_;
    std::filesystem::path file_;
    MainThreadQueue& queue_;
    PurchaseSheet* sheet_;
    std::vector<StorePurchase> unfinished_;
    std::vector<std::string> owned_;
    long long nextTransaction_ = 1;
    size_t nextOutcome_ = 0;
    bool running_ = false;
};

}  // namespace platform
