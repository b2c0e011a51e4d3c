// The local store: scripted outcomes, the purchases file across restarts, the
// catalogue file, and the sheet's answer.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "platform/LocalPurchaseStore.h"
#include "platform/ServiceSettings.h"
#include "tests/platform/PlatformTestSupport.h"

using namespace platform;

namespace {

// One product of each kind the tests need: a consumable that can be bought again and again, and a
// subscription that can be owned once. Tests compare against these ids and the price text, so a
// change here has to be carried into their expectations.
std::vector<StoreProduct> Catalogue() {
    return {{"coin_pack_1500", ProductType::Consumable, "1,500 coins", "$0.99", 0.99, "USD", ""},
            {"no_ads_monthly", ProductType::Subscription, "No ads", "$4.99", 4.99, "USD", "MONTHLY"}};
}

// A purchase sheet without a screen. It notes what it was asked to show and holds on to the answer
// callback until the test calls it, so a test can look at the state while the player is still
// undecided.
class ScriptedSheet : public PurchaseSheet {
public:
    void Present(const StoreProduct& product, std::function<void(bool)> answer) override {
        // Gives entries such as "coin_pack_1500 $0.99", so one comparison covers both the product
        // and its price.
        shown.push_back(product.id + " " + product.priceText);
        pending = std::move(answer);
    }
    std::vector<std::string> shown;
    std::function<void(bool)> pending;
};

class LocalStoreTest : public ::testing::Test {
protected:
    // Every store opened within a test uses the same purchases.json, so opening a second one
    // stands for a restart of the game. The sheet may be left out when the script has no "sheet"
    // outcome.
    std::unique_ptr<LocalPurchaseStore> Open(std::vector<std::string> outcomes,
                                             PurchaseSheet* sheet = nullptr) {
        StoreSimulation sim;
        sim.outcomes = std::move(outcomes);
        // Has to stay below the one second that Buy lets pass, or Buy returns without a result.
        sim.delaySeconds = 0.5;
        return std::make_unique<LocalPurchaseStore>(sim, Catalogue(), folder.path / "purchases.json",
                                                    clock.queue, sheet);
    }
    // Makes a purchase and runs the clock until it is answered. The callback writes to a local of
    // this method, so the answer must come before the method returns. The result is empty when
    // none came: callers either assert on it first or rely on the answer when they use ->
    // directly.
    std::optional<PurchaseResult> Buy(LocalPurchaseStore& store, const std::string& id) {
        std::optional<PurchaseResult> result;
        store.Purchase(id, [&](const PurchaseResult& r) { result = r; });
        EXPECT_FALSE(result) << "answered inside the request";
        clock.RunFor(1.0);
        return result;
    }
    // The clock and the folder belong to the fixture and the stores are locals of the test bodies,
    // so both outlive every store that uses them.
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
    // The script has three outcomes and there are four purchases: after the last one it starts
    // again at "success". The unfinished count goes 1, 1, 1, 2, since only a success adds a
    // purchase and nothing is finished here.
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
        // A purchase is filled in only on success; a failed or cancelled result carries an empty
        // product id.
        EXPECT_EQ(r->purchase.productId.empty(), c.status != PurchaseStatus::Success);
    }
    // An unknown id is refused through the callback as well, and Buy checks that this does not
    // happen inside the request.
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
        // Only the second purchase is finished, so the first must be the one that comes back after
        // the restart.
        store->FinishPurchase(second);
    }
    auto store = Open({"success"});
    EXPECT_EQ(store->UnfinishedPurchases(), (std::vector<StorePurchase>{{first, "coin_pack_1500"}}));
    EXPECT_EQ(store->OwnedSubscriptions(), (std::vector<std::string>{"no_ads_monthly"}));
    // An owned subscription is not sold again.
    const auto again = Buy(*store, "no_ads_monthly");
    ASSERT_TRUE(again);
    // The script says "success", yet the purchase fails: ownership is checked whatever the
    // scripted outcome.
    EXPECT_EQ(again->status, PurchaseStatus::Failed);
    EXPECT_EQ(again->message, "The subscription no_ads_monthly is already owned");
    store->FinishPurchase(first);
    // Transaction ids are never reused across starts.
    const auto next = Buy(*store, "coin_pack_1500")->purchase.transactionId;
    EXPECT_NE(next, first);
    // The earlier store is still open at this point, so the new one can see the finish and the
    // latest purchase only if each was written to the file as it happened.
    auto reopened = Open({"success"});
    EXPECT_EQ(reopened->UnfinishedPurchases(), (std::vector<StorePurchase>{{next, "coin_pack_1500"}}));
}

TEST_F(LocalStoreTest, ABrokenPurchasesFileIsSetAsideAndTheStoreStartsEmpty) {
    // The JSON itself is valid, but the entry is not: its transaction id is a number and it has no
    // product id.
    folder.Write("purchases.json", "{\"unfinished\": [ {\"transactionId\": 5} ]}");
    engine::LogCapture log;
    auto store = Open({"success"});
    EXPECT_TRUE(store->UnfinishedPurchases().empty());
    EXPECT_TRUE(log.Contains("purchases.json holds an unreadable purchase", engine::LogLevel::Error));
    EXPECT_TRUE(std::filesystem::exists(folder.path / "purchases.json.broken"));
    // Setting the file aside must leave the store able to sell and to write a new file.
    EXPECT_EQ(Buy(*store, "coin_pack_1500")->status, PurchaseStatus::Success);
}

TEST_F(LocalStoreTest, FieldsOfTheWrongTypeAreLoggedOneByOneAndTheRestIsKept) {
    struct Case {
        const char* name;
        const char* file;
        std::vector<StorePurchase> unfinished;
        std::vector<std::string> owned;
        const char* logged;
    };
    // Damage is confined to the field or entry that has it. In ["no_ads_monthly", 7] the first
    // entry is kept and index 1 is logged; a payload of 4 is dropped while its purchase stays. A
    // lone text in place of the subscriptions list counts as a list of one, but an unfinished
    // field written as text is not accepted that way.
    const Case cases[] = {
        {"a subscription written as text",
         R"({"unfinished": [], "subscriptions": "no_ads_monthly"})",
         {},
         {"no_ads_monthly"},
         "holds the subscriptions as text"},
        {"a subscriptions field of another kind",
         R"({"subscriptions": {"id": "no_ads_monthly"}})",
         {},
         {},
         "holds a subscriptions list that is not a list"},
        {"one unreadable subscription among good ones",
         R"({"subscriptions": ["no_ads_monthly", 7]})",
         {},
         {"no_ads_monthly"},
         "holds an unreadable subscription at subscriptions[1]"},
        {"an unfinished field of another kind",
         R"({"unfinished": "local-1", "subscriptions": ["no_ads_monthly"]})",
         {},
         {"no_ads_monthly"},
         "holds an unfinished list that is not a list"},
        {"one unreadable purchase among good ones",
         R"({"unfinished": [{"transactionId": "local-1", "productId": "coin_pack_1500"}, {"productId": 3}]})",
         {{"local-1", "coin_pack_1500"}},
         {},
         "holds an unreadable purchase at unfinished[1]"},
        {"a payload that is not text",
         R"({"unfinished": [{"transactionId": "local-1", "productId": "coin_pack_1500", "payload": 4}]})",
         {{"local-1", "coin_pack_1500"}},
         {},
         "holds a payload that is not text at unfinished[0]"},
        {"a counter that is not a number",
         R"({"nextTransaction": "9", "unfinished": []})",
         {},
         {},
         "holds a nextTransaction that is not a whole number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The copy left by the previous case has to go, or the check at the end of the loop would
        // pass without this case having made one.
        std::filesystem::remove(folder.path / "purchases.json.broken");
        folder.Write("purchases.json", c.file);
        engine::LogCapture log;
        auto store = Open({"success"});
        EXPECT_EQ(store->UnfinishedPurchases(), c.unfinished);
        EXPECT_EQ(store->OwnedSubscriptions(), c.owned);
        // Exactly one, so the same fault reported twice fails as well.
        EXPECT_EQ(log.Count(c.logged, engine::LogLevel::Error), 1);
        // The file as it was stays beside the one the next write makes.
        EXPECT_TRUE(std::filesystem::exists(folder.path / "purchases.json.broken"));
    }
}

TEST_F(LocalStoreTest, ATransactionListedTwiceIsPendingOnceAndIdsAreNotHandedOutAgain) {
    folder.Write("purchases.json", R"({"unfinished": [
        {"transactionId": "local-7", "productId": "coin_pack_1500"},
        {"transactionId": "local-7", "productId": "coin_pack_1500"}]})");
    engine::LogCapture log;
    auto store = Open({"success"});
    EXPECT_EQ(store->UnfinishedPurchases(), (std::vector<StorePurchase>{{"local-7", "coin_pack_1500"}}));
    EXPECT_TRUE(log.Contains("lists the purchase local-7 twice", engine::LogLevel::Error));
    // The file has no counter: the next id is still a new one.
    EXPECT_EQ(Buy(*store, "coin_pack_1500")->purchase.transactionId, "local-8");
}

TEST_F(LocalStoreTest, WhatWasSoldIsKeptWithThePurchaseAcrossARestart) {
    {
        auto store = Open({"success"});
        std::optional<PurchaseResult> result;
        // This overload takes a payload to keep with the purchase. Buy uses the one without, which
        // is why the second purchase comes back with an empty payload.
        store->Purchase("coin_pack_1500", "DAILY:daily_bundle_4",
                        [&](const PurchaseResult& r) { result = r; });
        clock.RunFor(1.0);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->purchase.payload, "DAILY:daily_bundle_4");
        Buy(*store, "coin_pack_1500");
    }
    auto store = Open({"success"});
    ASSERT_EQ(store->UnfinishedPurchases().size(), 2u);
    EXPECT_EQ(store->UnfinishedPurchases()[0].payload, "DAILY:daily_bundle_4");
    EXPECT_EQ(store->UnfinishedPurchases()[1].payload, "");
    // One call finishes both purchases. The store opened after it shows that the file was updated
    // too, not just the list in memory.
    store->FinishPurchases(
        {store->UnfinishedPurchases()[0].transactionId, store->UnfinishedPurchases()[1].transactionId});
    EXPECT_TRUE(store->UnfinishedPurchases().empty());
    EXPECT_TRUE(Open({"success"})->UnfinishedPurchases().empty());
}

TEST_F(LocalStoreTest, AFailedWriteLeavesNoHalfWrittenCopyBehind) {
    // The store is opened before the obstacle is put in place, so that reading the file plays no
    // part and only the write can fail.
    auto store = Open({"success"});
    // The purchases file can not be replaced: a folder with something in it stands in its place.
    std::filesystem::create_directories(folder.path / "purchases.json" / "in-the-way");
    engine::LogCapture log;
    const auto r = Buy(*store, "coin_pack_1500");
    ASSERT_TRUE(r);
    // The script says "success", but a purchase that can not be recorded is reported as failed and
    // is not kept in memory either; otherwise it would be lost at the next start.
    EXPECT_EQ(r->status, PurchaseStatus::Failed);
    EXPECT_TRUE(store->UnfinishedPurchases().empty());
    EXPECT_TRUE(log.Contains("Can not write the purchases file", engine::LogLevel::Error));
    EXPECT_FALSE(std::filesystem::exists(folder.path / "purchases.json.tmp"));
}

TEST_F(LocalStoreTest, TheSheetShowsTheProductAndItsAnswerDecides) {
    ScriptedSheet sheet;
    auto store = Open({"sheet"}, &sheet);
    // The single "sheet" outcome serves both rounds. The first is declined and the second
    // accepted, so the sheet is shown twice but only one purchase is left unfinished.
    for (bool buy : {false, true}) {
        std::optional<PurchaseResult> result;
        store->Purchase("coin_pack_1500", [&](const PurchaseResult& r) { result = r; });
        // The sheet comes up only after the store's delay of 0.5 seconds, which this covers.
        clock.RunFor(1.0);
        ASSERT_TRUE(sheet.pending);
        EXPECT_FALSE(result) << "nothing is decided before the player answers";
        // The callback is taken out and the member cleared before the call. A moved-from
        // std::function has an unspecified state, so without the reset the next round could find a
        // pending answer although no sheet was presented.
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
    // Of the five entries two are kept. The type "gift", the price written as text and the
    // repeated coin_pack_1500 are each dropped with one error, which makes the three counted
    // below.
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
    // The entry has no title, so its id is used in its place.
    EXPECT_EQ(products[0].title, "coin_pack_1500");
    EXPECT_EQ(products[1].type, ProductType::Subscription);
    EXPECT_EQ(products[1].packageType, "weekly");
    EXPECT_EQ(products[1].currency, "EUR");
    EXPECT_EQ(log.Count("catalogue.json: products[", engine::LogLevel::Error), 3);
    // A missing catalogue file gives an empty list rather than an exception.
    EXPECT_TRUE(ReadStoreCatalogue(folder.path / "none.json").empty());
}

TEST(StoreSettings, OutcomesDelayAndMessageAreReadAndChecked) {
    engine::LogCapture log;
    auto s = ServiceSettings::FromJson(engine::Json::parse(
        R"({"store": {"outcomes": ["success", "explode", "cancel"], "delay": 2, "failureMessage": "No card"}})"));
    // The unknown outcome is dropped with a log entry, and the others keep their order.
    EXPECT_EQ(s.store.outcomes, (std::vector<std::string>{"success", "cancel"}));
    EXPECT_EQ(s.store.delaySeconds, 2.0);
    EXPECT_EQ(s.store.failureMessage, "No card");
    EXPECT_TRUE(log.Contains("store.outcomes holds \"explode\""));
    // A single outcome written as text is read as a list of one.
    EXPECT_EQ(ServiceSettings::FromJson(engine::Json::parse(R"({"store": {"outcomes": "failure"}})"))
                  .store.outcomes,
              (std::vector<std::string>{"failure"}));
    // When no entry of the list is usable the outcomes fall back to "sheet", so the script does
    // not end up empty.
    EXPECT_EQ(
        ServiceSettings::FromJson(engine::Json::parse(R"({"store": {"outcomes": [3]}})")).store.outcomes,
        (std::vector<std::string>{"sheet"}));
}
