// The local store: scripted outcomes, the purchases file across restarts, the
// catalogue file, and the sheet's answer.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "platform/LocalPurchaseStore.h"
#include "platform/ServiceSettings.h"
#include "tests/platform/PlatformTestSupport.h"

using namespace platform;

namespace {

std::vector<StoreProduct> Catalogue() {
    return {{"coin_pack_1500", ProductType::Consumable, "1,500 coins", "$0.99", 0.99, "USD", ""},
            {"no_ads_monthly", ProductType::Subscription, "No ads", "$4.99", 4.99, "USD", "MONTHLY"}};
}

class ScriptedSheet : public PurchaseSheet {
public:
    void Present(const StoreProduct& product, std::function<void(bool)> answer) override {
        shown.push_back(product.id + " " + product.priceText);
        pending = std::move(answer);
    }
    std::vector<std::string> shown;
    std::function<void(bool)> pending;
};

class LocalStoreTest : public ::testing::Test {
protected:
    std::unique_ptr<LocalPurchaseStore> Open(std::vector<std::string> outcomes,
                                             PurchaseSheet* sheet = nullptr) {
        StoreSimulation sim;
        sim.outcomes = std::move(outcomes);
        sim.delaySeconds = 0.5;
        return std::make_unique<LocalPurchaseStore>(sim, Catalogue(), folder.path / "purchases.json",
                                                    clock.queue, sheet);
    }
    std::optional<PurchaseResult> Buy(LocalPurchaseStore& store, const std::string& id) {
        std::optional<PurchaseResult> result;
        store.Purchase(id, [&](const PurchaseResult& r) { result = r; });
        EXPECT_FALSE(result) << "answered inside the request";
        clock.RunFor(1.0);
        return result;
    }
    platform::testing::ManualQueue clock;
    platform::testing::TempFolder folder;
};

}  // namespace

TEST_F(LocalStoreTest, ScriptedOutcomesAnswerInTurnAfterTheDelay) {
    auto store = Open({"success", "failure", "cancel"});
    struct Case {
        PurchaseStatus status;
        const char* message;
        size_t unfinished;
    };
    const Case cases[] = {{PurchaseStatus::Success, "", 1},
                          {PurchaseStatus::Failed, "The payment was declined", 1},
                          {PurchaseStatus::Cancelled, "The purchase was cancelled", 1},
                          {PurchaseStatus::Success, "", 2}};
    for (const Case& c : cases) {
        auto r = Buy(*store, "coin_pack_1500");
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, c.status);
        EXPECT_EQ(r->message, c.message);
        EXPECT_EQ(store->UnfinishedPurchases().size(), c.unfinished);
        EXPECT_EQ(r->purchase.productId.empty(), c.status != PurchaseStatus::Success);
    }
    auto unknown = Buy(*store, "coin_pack_9");
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->status, PurchaseStatus::Failed);
    EXPECT_EQ(unknown->message, "Unknown product coin_pack_9");
}

TEST_F(LocalStoreTest, UnfinishedConsumablesAndSubscriptionsOutliveARestart) {
    std::string first;
    {
        auto store = Open({"success"});
        first = Buy(*store, "coin_pack_1500")->purchase.transactionId;
        auto second = Buy(*store, "coin_pack_1500")->purchase.transactionId;
        EXPECT_NE(first, second);
        EXPECT_EQ(Buy(*store, "no_ads_monthly")->status, PurchaseStatus::Success);
        store->FinishPurchase(second);
    }
    auto store = Open({"success"});
    EXPECT_EQ(store->UnfinishedPurchases(), (std::vector<StorePurchase>{{first, "coin_pack_1500"}}));
    EXPECT_EQ(store->OwnedSubscriptions(), (std::vector<std::string>{"no_ads_monthly"}));
    // An owned subscription is not sold again.
    const auto again = Buy(*store, "no_ads_monthly");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->status, PurchaseStatus::Failed);
    EXPECT_EQ(again->message, "The subscription no_ads_monthly is already owned");
    store->FinishPurchase(first);
    // Transaction ids are never reused across starts.
    const auto next = Buy(*store, "coin_pack_1500")->purchase.transactionId;
    EXPECT_NE(next, first);
    auto reopened = Open({"success"});
    EXPECT_EQ(reopened->UnfinishedPurchases(), (std::vector<StorePurchase>{{next, "coin_pack_1500"}}));
}

TEST_F(LocalStoreTest, ABrokenPurchasesFileIsSetAsideAndTheStoreStartsEmpty) {
    folder.Write("purchases.json", "{\"unfinished\": [ {\"transactionId\": 5} ]}");
    engine::LogCapture log;
    auto store = Open({"success"});
    EXPECT_TRUE(store->UnfinishedPurchases().empty());
    EXPECT_TRUE(log.Contains("purchases.json holds an unreadable purchase", engine::LogLevel::Error));
    EXPECT_TRUE(std::filesystem::exists(folder.path / "purchases.json.broken"));
    EXPECT_EQ(Buy(*store, "coin_pack_1500")->status, PurchaseStatus::Success);
}

TEST_F(LocalStoreTest, TheSheetShowsTheProductAndItsAnswerDecides) {
    ScriptedSheet sheet;
    auto store = Open({"sheet"}, &sheet);
    for (bool buy : {false, true}) {
        std::optional<PurchaseResult> result;
        store->Purchase("coin_pack_1500", [&](const PurchaseResult& r) { result = r; });
        clock.RunFor(1.0);
        ASSERT_TRUE(sheet.pending);
        EXPECT_FALSE(result) << "nothing is decided before the player answers";
        auto answer = std::move(sheet.pending);
        sheet.pending = nullptr;
        answer(buy);
        EXPECT_FALSE(result) << "the answer arrives in a later frame";
        clock.Frame();
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, buy ? PurchaseStatus::Success : PurchaseStatus::Cancelled);
    }
    EXPECT_EQ(sheet.shown, (std::vector<std::string>{"coin_pack_1500 $0.99", "coin_pack_1500 $0.99"}));
    EXPECT_EQ(store->UnfinishedPurchases().size(), 1u);
}

TEST_F(LocalStoreTest, CatalogueEntriesAreCheckedOneByOne) {
    folder.Write("catalogue.json", R"({"products": [
        {"id": "coin_pack_1500", "type": "consumable", "priceText": "$0.99", "price": 0.99, "currency": "USD"},
        {"id": "coin_pack_3200", "type": "gift", "priceText": "$1.99", "price": 1.99, "currency": "USD"},
        {"id": "coin_pack_7000", "type": "consumable", "priceText": "$3.99", "price": "3.99", "currency": "USD"},
        {"id": "coin_pack_1500", "type": "consumable", "priceText": "$0.99", "price": 0.99, "currency": "USD"},
        {"id": "no_ads_weekly", "type": "subscription", "packageType": "weekly", "priceText": "1,99 €",
         "price": 1.99, "currency": "EUR"}]})");
    engine::LogCapture log;
    const auto products = ReadStoreCatalogue(folder.path / "catalogue.json");
    ASSERT_EQ(products.size(), 2u);
    EXPECT_EQ(products[0].title, "coin_pack_1500");
    EXPECT_EQ(products[1].type, ProductType::Subscription);
    EXPECT_EQ(products[1].packageType, "weekly");
    EXPECT_EQ(products[1].currency, "EUR");
    EXPECT_EQ(log.Count("catalogue.json: products[", engine::LogLevel::Error), 3);
    EXPECT_TRUE(ReadStoreCatalogue(folder.path / "none.json").empty());
}

TEST(StoreSettings, OutcomesDelayAndMessageAreReadAndChecked) {
    engine::LogCapture log;
    auto s = ServiceSettings::FromJson(engine::Json::parse(
        R"({"store": {"outcomes": ["success", "explode", "cancel"], "delay": 2, "failureMessage": "No card"}})"));
    EXPECT_EQ(s.store.outcomes, (std::vector<std::string>{"success", "cancel"}));
    EXPECT_EQ(s.store.delaySeconds, 2.0);
    EXPECT_EQ(s.store.failureMessage, "No card");
    EXPECT_TRUE(log.Contains("store.outcomes holds \"explode\""));
    EXPECT_EQ(ServiceSettings::FromJson(engine::Json::parse(R"({"store": {"outcomes": "failure"}})"))
                  .store.outcomes,
              (std::vector<std::string>{"failure"}));
    EXPECT_EQ(
        ServiceSettings::FromJson(engine::Json::parse(R"({"store": {"outcomes": [3]}})")).store.outcomes,
        (std::vector<std::string>{"sheet"}));
}
