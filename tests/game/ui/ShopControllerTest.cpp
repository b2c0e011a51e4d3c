// The shop's purchases through a scripted store: boosters for coins, coin packs
// and bundles, the order of the grant and its reports, purchases that fail, the
// removal of ads after a restart, and a kill between the store's success and the grant.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <set>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Harness.h"
#include "engine/store/MemoryKeyValueStore.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/SqliteKeyValueStore.h"
#include "game/foundation/DBController.h"
#include "game/foundation/EventHub.h"
#include "game/foundation/model/GameState.h"
#include "game/services/FirebaseAnalyticController.h"
#include "game/ui/Cover.h"
#include "game/ui/ShopController.h"
#include "platform/EngineQueuePump.h"
#include "platform/LocalPurchaseStore.h"
#include "platform/Services.h"
#include "platform/fakes/FakeAnalytics.h"
#include "platform/fakes/FakePurchaseStore.h"
#include "tests/engine/store/ChildProcess.h"

namespace fs = std::filesystem;
using platform::PurchaseStatus;

namespace {

// Every report of a purchase, in the one order they were made.
std::vector<std::string>* orderLog = nullptr;
void Note(const std::string& what) {
    if (orderLog) orderLog->push_back(what);
}

struct LoggedGameAnalytics : platform::FakeGameAnalytics {
    void NewDesignEvent(const std::string& id, const engine::OrderedJson& fields) override {
        Note("design:" + id);
        FakeGameAnalytics::NewDesignEvent(id, fields);
    }
};
struct LoggedAppAnalytics : platform::FakeAppAnalytics {
    void LogEvent(const std::string& name, const engine::OrderedJson& parameters) override {
        Note("app:" + name);
        FakeAppAnalytics::LogEvent(name, parameters);
    }
};
struct LoggedAttribution : platform::FakeAttribution {
    void TrackEvent(const std::string& name, const engine::OrderedJson& parameters) override {
        Note("attribution:" + name);
        FakeAttribution::TrackEvent(name, parameters);
    }
};

// The shop with the data store and a cover, over the services given.
struct ShopRig {
    explicit ShopRig(platform::PurchaseStore& store, engine::KeyValueStore* prefs = nullptr) {
        GameState::Reset();
        GameConst::Reset();
        EventHub::Clear();
        FirebaseAnalyticController::ResetForTests();
        if (prefs) engine::PlayerPrefs::SetStore(prefs);
        pumpToken = platform::PumpWithEngine(harness.engine(), queue);
        platform::Services s;
        s.queue = &queue;
        s.gameAnalytics = &analytics;
        s.appAnalytics = &app;
        s.attribution = &attribution;
        s.store = &store;
        scoped = std::make_unique<platform::ScopedServices>(s);
        for (EventId id : {EventId::CoinChange, EventId::ChangeUIRemoveAds, EventId::LoadUIBuyOffer,
                           EventId::UpdateUIItem, EventId::UpdateUIBuyItemWithCoin}) {
            EventHub::AddListener(id, [id](const std::any&) { Note("hub:" + std::string(EventIdName(id))); });
        }
        db = Make<DBController>("Data");
        cover = Make<Cover>("Cover");
        shop = Make<ShopController>("Shop", [this](ShopController& s) { s.cover = cover; });
        harness.Step();
    }
    ~ShopRig() {
        harness.engine().onFrameStart.Unsubscribe(pumpToken);
        EventHub::Clear();
        GameState::Reset();
        GameConst::Reset();
        FirebaseAnalyticController::ResetForTests();
        engine::PlayerPrefs::SetStore(&harness.store());
    }
    template <class T>
    T* Make(const char* name, const std::function<void(T&)>& configure = {}) {
        engine::GameObject& o = harness.engine().BuildObject(
            [&]() -> engine::GameObject& {
                engine::GameObject& go = engine::GameObject::Create(name);
                T& c = go.AddComponent<T>();
                if (configure) configure(c);
                return go;
            },
            nullptr);
        return o.GetComponent<T>();
    }

    platform::MainThreadQueue queue;
    engine::EventToken pumpToken = 0;
    LoggedGameAnalytics analytics;
    LoggedAppAnalytics app;
    LoggedAttribution attribution;
    std::unique_ptr<platform::ScopedServices> scoped;
    engine::Harness harness;
    DBController* db = nullptr;
    Cover* cover = nullptr;
    ShopController* shop = nullptr;
};

class ShopControllerTest : public ::testing::Test {
protected:
    ShopControllerTest() {
        rig->db->COIN = 0;
        rig->db->ROTATE_STOCK = 0;
        rig->db->SUFFLE_STOCK = 0;
        orderLog = &log;
    }
    ~ShopControllerTest() override { orderLog = nullptr; }

    // Buys through the fake store and answers with `status`.
    bool Buy(const std::string& productId, PurchaseStatus status, const std::string& message = {}) {
        bool success = false;
        rig->shop->BuyProduct(productId, [&](bool ok) { success = ok; });
        EXPECT_TRUE(rig->cover->IsShown()) << "the cover blocks input while the store works";
        store.Answer(status, message);
        EXPECT_FALSE(rig->cover->IsShown());
        return success;
    }

    std::vector<std::string> log;
    platform::FakePurchaseStore store;
    std::unique_ptr<ShopRig> rig = std::make_unique<ShopRig>(store);
};

}  // namespace

TEST_F(ShopControllerTest, BoosterIsBoughtOnlyWithEnoughCoinsAndACoinPackEnablesIt) {
    const DataItemShop booster{1, ShopItemType::Shuffer, 200, 3};
    rig->db->COIN = 150;
    int refreshes = 0;
    bool enabled = rig->shop->CanBuyBooster(booster);
    EventHub::AddListener(EventId::UpdateUIBuyItemWithCoin, [&](const std::any&) {
        ++refreshes;
        enabled = rig->shop->CanBuyBooster(booster);
    });
    EXPECT_FALSE(enabled);
    EXPECT_FALSE(rig->shop->BuyBooster(booster));
    EXPECT_EQ(rig->db->COIN.Get(), 150);
    EXPECT_EQ(rig->db->SUFFLE_STOCK.Get(), 0);

    ASSERT_TRUE(Buy("coin_pack_1500", PurchaseStatus::Success));
    EXPECT_EQ(refreshes, 1);
    EXPECT_TRUE(enabled);
    EXPECT_EQ(rig->db->COIN.Get(), 1650);

    ASSERT_TRUE(rig->shop->BuyBooster(booster));
    EXPECT_EQ(rig->db->COIN.Get(), 1450);
    EXPECT_EQ(rig->db->SUFFLE_STOCK.Get(), 3);

    // In a game the play screen takes the price through CoinChange.
    GameState::currentScene = SceneKind::GamePlay;
    log.clear();
    ASSERT_TRUE(rig->shop->BuyBooster({2, ShopItemType::Rotate, 200, 2}));
    EXPECT_EQ(rig->db->COIN.Get(), 1450);
    EXPECT_EQ(rig->db->ROTATE_STOCK.Get(), 2);
    EXPECT_EQ(
        log, (std::vector<std::string>{"hub:UpdateUIItem", "hub:CoinChange", "hub:UpdateUIBuyItemWithCoin"}));
}

TEST_F(ShopControllerTest, APurchaseIsGrantedSavedFinishedThenReportedInOrder) {
    ASSERT_TRUE(Buy("coin_pack_1500", PurchaseStatus::Success));
    EXPECT_EQ(log,
              (std::vector<std::string>{"hub:LoadUIBuyOffer", "design:IAP", "hub:UpdateUIBuyItemWithCoin",
                                        "app:iap_sdk", "attribution:IAP_1500_COIN_1_TIME"}));
    EXPECT_EQ(store.calls, (std::vector<std::string>{"Purchase:coin_pack_1500", "Finish:fake-1"}));
    ASSERT_EQ(rig->analytics.events.size(), 1u);
    EXPECT_EQ(rig->analytics.events[0]["fields"].dump(),
              R"({"ITEMID":"coin_pack_1500","AMOUNT":"0.99","CURRENCY":"USD","LOCATION":"SHOP"})");

    // A bundle grants its boosters and coins; its row rule hides nothing it grants.
    const BundleInfo bundle = rig->shop->catalogue.dataBundle.lstBundle[0];
    ASSERT_TRUE(Buy(bundle.id, PurchaseStatus::Success));
    EXPECT_EQ(rig->db->COIN.Get(), 1500 + bundle.coin);
    EXPECT_EQ(rig->db->ROTATE_STOCK.Get(), bundle.itemRotate);
    EXPECT_EQ(rig->db->SUFFLE_STOCK.Get(), bundle.itemSuffle);
    EXPECT_EQ(rig->attribution.Names().back(), "IAP_BUNDLE1_1_TIME");
}

TEST_F(ShopControllerTest, TheFourthCoinPackIsGrantedButNotReportedToAttribution) {
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(Buy("coin_pack_1500", PurchaseStatus::Success));
    EXPECT_EQ(rig->db->COIN.Get(), 4 * 1500);
    EXPECT_EQ(
        rig->attribution.Names(),
        (std::vector<std::string>{"IAP_1500_COIN_1_TIME", "IAP_1500_COIN_2_TIME", "IAP_1500_COIN_3_TIME"}));
    EXPECT_EQ(rig->analytics.DesignIds().size(), 4u);
}

TEST_F(ShopControllerTest, AProductWithoutATrackIsGrantedAndGetsOne) {
    rig->db->IAP_ITEM_COUNT = IapItemCount{};
    ASSERT_TRUE(Buy("coin_pack_3200", PurchaseStatus::Success));
    EXPECT_EQ(rig->db->COIN.Get(), 3200);
    ASSERT_EQ(rig->db->IAP_ITEM_COUNT->lstIapItemTracks.size(), 1u);
    EXPECT_EQ(rig->db->IAP_ITEM_COUNT->lstIapItemTracks[0].currentCount, 1);
    EXPECT_EQ(rig->attribution.Names(), (std::vector<std::string>{"IAP_3200_COIN_1_TIME"}));
}

TEST_F(ShopControllerTest, AFailedOrCancelledPurchaseGrantsAndCountsNothing) {
    rig->db->COIN = 40;
    for (PurchaseStatus status : {PurchaseStatus::Failed, PurchaseStatus::Cancelled}) {
        EXPECT_FALSE(Buy("coin_pack_7000", status, "The payment was declined"));
    }
    EXPECT_EQ(rig->db->COIN.Get(), 40);
    EXPECT_EQ(rig->db->IAP_ITEM_COUNT.Get(), IapItemCount::Default());
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(rig->shop->IsPurchaseRunning());
}

TEST_F(ShopControllerTest, TheDailyOfferGrantsTheDrawnBundleAndIsNotCounted) {
    const BundleInfo drawn{"daily_bundle_3", 1, 2, 0};
    bool success = false;
    rig->shop->BuyOffer("daily_bundle_1", drawn, [&](bool ok) { success = ok; });
    store.Answer(PurchaseStatus::Success);
    EXPECT_TRUE(success);
    EXPECT_EQ(rig->db->COIN.Get(), 0);
    EXPECT_EQ(rig->db->ROTATE_STOCK.Get(), 2);
    EXPECT_EQ(rig->db->SUFFLE_STOCK.Get(), 1);
    EXPECT_EQ(rig->analytics.events.at(0)["fields"]["LOCATION"], "DAILY");
    EXPECT_EQ(rig->analytics.events[0]["fields"]["ITEMID"], "daily_bundle_1");
    EXPECT_TRUE(rig->attribution.Names().empty());
    EXPECT_EQ(rig->db->IAP_ITEM_COUNT.Get(), IapItemCount::Default());
}

TEST_F(ShopControllerTest, TheDailyOfferDrawIsSavedAtOnceAndCoversEveryBundleInFourOpenings) {
    std::set<std::string> offered;
    std::vector<size_t> saved;
    for (int opening = 0; opening < 4; ++opening) {
        auto bundle = rig->shop->DrawDailyOffer();
        ASSERT_TRUE(bundle);
        offered.insert(bundle->id);
        // What the data store holds now, read back as the next start would.
        saved.push_back(
            rig->db->LoadDataByKey<RandomOfferBundle>("RANDOM_OFFER_BUNDLE")->lstOfferBundleAvailable.size());
    }
    EXPECT_EQ(offered, (std::set<std::string>{"daily_bundle_1", "daily_bundle_2", "daily_bundle_3",
                                              "daily_bundle_4"}));
    EXPECT_EQ(saved, (std::vector<size_t>{3, 2, 1, 0}));
    EXPECT_TRUE(rig->shop->DrawDailyOffer());
    EXPECT_EQ(rig->db->RANDOM_OFFER_BUNDLE->lstOfferBundleAvailable.size(), 3u);
}

TEST_F(ShopControllerTest, NoAdsIsOwnedAgainAfterARestart) {
    bool changed = false;
    rig->shop->onChangeUINoads.Subscribe([&] { changed = true; });
    rig->shop->BuyNoAds("no_ads_monthly");
    EXPECT_TRUE(changed);
    store.Answer(PurchaseStatus::Success);
    EXPECT_TRUE(GameState::isNoAdsOwned);
    EXPECT_FALSE(GameConst::isShowAds);
    EXPECT_EQ(rig->analytics.DesignIds(), (std::vector<std::string>{"NO_ADS"}));

    // A new start: the session state is back to its launch values, the store still owns it.
    GameState::Reset();
    GameConst::Reset();
    rig.reset();
    log.clear();
    rig = std::make_unique<ShopRig>(store);
    EXPECT_TRUE(GameState::isNoAdsOwned);
    EXPECT_FALSE(GameConst::isShowAds);
    EXPECT_EQ(log, (std::vector<std::string>{"hub:ChangeUIRemoveAds"}));
}

TEST_F(ShopControllerTest, TheDailyOfferKeepsTheDrawnBundleWithThePurchase) {
    rig->shop->BuyOffer("daily_bundle_1", {"daily_bundle_4", 15000, 20, 20});
    ASSERT_TRUE(store.HasPending());
    // The game stops before the store's answer: the store holds the paid purchase, the game
    // never heard of it.
    rig.reset();
    store.Answer(PurchaseStatus::Success);
    ASSERT_EQ(store.unfinished.size(), 1u);
    log.clear();
    rig = std::make_unique<ShopRig>(store);
    const BundleInfo& bundle4 = rig->shop->catalogue.dataBundle.lstBundle[3];
    ASSERT_EQ(bundle4.id, "daily_bundle_4");
    // A new player's 100 coins and one booster of each kind, and bundle 4.
    EXPECT_EQ(rig->db->COIN.Get(), 100 + bundle4.coin);
    EXPECT_EQ(rig->db->ROTATE_STOCK.Get(), 1 + bundle4.itemRotate);
    EXPECT_EQ(rig->db->SUFFLE_STOCK.Get(), 1 + bundle4.itemSuffle);
    EXPECT_TRUE(store.unfinished.empty());
    ASSERT_EQ(rig->analytics.events.size(), 1u);
    EXPECT_EQ(rig->analytics.events[0]["fields"]["ITEMID"], "daily_bundle_1");
    EXPECT_EQ(rig->analytics.events[0]["fields"]["LOCATION"], "DAILY");
    EXPECT_EQ(rig->db->IAP_ITEM_COUNT.Get(), IapItemCount::Default()) << "the daily offer is not counted";
}

TEST_F(ShopControllerTest, ThePurchaseRunsUntilItsAnswerHasBeenGranted) {
    // A screen refreshed by the grant sees the purchase still running: nothing can start a
    // second one before the first has been handed on.
    std::vector<bool> runningInGrant;
    EventHub::AddListener(EventId::LoadUIBuyOffer, [&](const std::any&) {
        runningInGrant.push_back(rig->shop->IsPurchaseRunning());
        rig->shop->BuyProduct("coin_pack_3200");
    });
    bool runningInDone = true;
    rig->shop->BuyProduct("coin_pack_1500", [&](bool) { runningInDone = rig->shop->IsPurchaseRunning(); });
    store.Answer(PurchaseStatus::Success);
    EXPECT_EQ(runningInGrant, std::vector<bool>{true});
    EXPECT_FALSE(runningInDone);
    EXPECT_EQ(rig->db->COIN.Get(), 1500);
    EXPECT_EQ(store.calls, (std::vector<std::string>{"Purchase:coin_pack_1500", "Finish:fake-1"}));
}

// A transaction the store hands over twice (listed twice, or answered and then listed) is granted once.
TEST(ShopMarks, ATransactionIsGrantedOnceHoweverOftenTheStoreListsIt) {
    engine::MemoryKeyValueStore prefs;
    platform::FakePurchaseStore store;
    store.unfinished = {{"t-1", "coin_pack_1500"}, {"t-2", "coin_pack_3200"}, {"t-1", "coin_pack_1500"}};
    {
        ShopRig rig(store, &prefs);
        EXPECT_EQ(rig.db->COIN.Get(), 100 + 1500 + 3200);
        EXPECT_TRUE(store.unfinished.empty());
        EXPECT_EQ(store.calls, (std::vector<std::string>{"Finish:t-1", "Finish:t-2"}));
    }
    // An answer that hands over a transaction already granted adds nothing.
    store.calls.clear();
    ShopRig rig(store, &prefs);
    prefs.SetJson(ShopController::kGrantedPurchasesKey, engine::Json::array({"fake-1"}));
    bool success = false;
    rig.shop->BuyProduct("coin_pack_1500", [&](bool ok) { success = ok; });
    store.Answer(PurchaseStatus::Success);
    EXPECT_TRUE(success);
    EXPECT_EQ(rig.db->COIN.Get(), 100 + 1500 + 3200);
    EXPECT_EQ(store.calls, (std::vector<std::string>{"Purchase:coin_pack_1500", "Finish:fake-1"}));
}

// A second copy of the game on the same data folder plays from memory: it sells no coins and
// leaves what is pending for the copy that saves.
TEST(ShopReadOnly, ARunThatCanNotSaveSellsNoCoinsAndLeavesPurchasesPending) {
    engine::MemoryKeyValueStore prefs;
    prefs.SetSavesWrites(false);
    platform::FakePurchaseStore store;
    store.unfinished = {{"t-1", "coin_pack_1500"}};
    store.owned = {"no_ads_monthly"};
    engine::LogCapture capture;
    ShopRig rig(store, &prefs);
    EXPECT_EQ(rig.db->COIN.Get(), 100);
    EXPECT_EQ(store.unfinished.size(), 1u) << "left for the copy that can save";
    EXPECT_TRUE(store.calls.empty());
    EXPECT_TRUE(capture.Contains("1 paid purchase(s) are left pending", engine::LogLevel::Error));
    // Owned subscriptions stay with the store, so the ads are still gone.
    EXPECT_TRUE(GameState::isNoAdsOwned);

    bool answered = false, success = true;
    EXPECT_FALSE(rig.shop->BuyProduct("coin_pack_1500", [&](bool ok) {
        answered = true;
        success = ok;
    }));
    EXPECT_FALSE(rig.shop->BuyOffer("daily_bundle_1", {"daily_bundle_2", 10, 1, 1}));
    EXPECT_TRUE(answered);
    EXPECT_FALSE(success);
    EXPECT_FALSE(rig.cover->IsShown());
    EXPECT_FALSE(rig.shop->IsPurchaseRunning());
    EXPECT_TRUE(store.calls.empty()) << "no payment is taken";
    EXPECT_TRUE(capture.Contains("can not save", engine::LogLevel::Error));
}

// The game is killed after the store recorded a paid coin pack and before the
// shop granted it: the next start delivers the coins once, and the one after adds nothing.
TEST(ShopKill, APurchaseInterruptedBeforeTheGrantIsDeliveredOnceAtTheNextStart) {
    std::string tmpl = (fs::temp_directory_path() / "tessera-shopkill-XXXXXX").string();
    const fs::path dir = mkdtemp(tmpl.data());
    platform::StoreSimulation sim;
    sim.outcomes = {"success"};
    sim.delaySeconds = 0;
    const std::vector<platform::StoreProduct> catalogue = platform::FakePurchaseStore().products;
    const store_test::ChildProcess child = store_test::ForkChild([&](int toParent) {
        auto prefs = engine::SqliteKeyValueStore::Open(dir / "prefs.db");
        if (!prefs) _exit(2);
        platform::MainThreadQueue queue;
        platform::LocalPurchaseStore store(sim, catalogue, dir / "purchases.json", queue);
        {
            ShopRig rig(store, prefs.get());
            rig.db->COIN = 70;
        }
        // The store's success arrives; the process dies before the shop hears of it.
        store.Purchase("coin_pack_1500", [&](const platform::PurchaseResult& r) {
            const char ok = r.status == PurchaseStatus::Success ? 'y' : 'n';
            if (write(toParent, &ok, 1) != 1) _exit(3);
            pause();
        });
        for (;;) queue.Pump();
    });
    ASSERT_GE(child.pid, 0);
    char ok = 0;
    ASSERT_EQ(read(child.fromChild, &ok, 1), 1);
    const int status = store_test::KillChild(child);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(ok, 'y');

    for (int start = 0; start < 2; ++start) {
        auto prefs = engine::SqliteKeyValueStore::Open(dir / "prefs.db");
        ASSERT_NE(prefs, nullptr);
        platform::MainThreadQueue queue;
        platform::LocalPurchaseStore store(sim, catalogue, dir / "purchases.json", queue);
        EXPECT_EQ(store.UnfinishedPurchases().size(), start == 0 ? 1u : 0u);
        ShopRig rig(store, prefs.get());
        EXPECT_EQ(rig.db->COIN.Get(), 70 + 1500) << "start " << start;
        EXPECT_TRUE(store.UnfinishedPurchases().empty());
    }
    fs::remove_all(dir);
}

namespace {

// Another store passed through, for a test to cut one of its steps short.
class ForwardingStore : public platform::PurchaseStore {
public:
    ForwardingStore(platform::PurchaseStore& inner, int signalFd) : inner_(inner), fd_(signalFd) {}
    std::vector<platform::StoreProduct> Products() const override { return inner_.Products(); }
    using PurchaseStore::Purchase;
    void Purchase(const std::string& productId, const std::string& payload,
                  std::function<void(const platform::PurchaseResult&)> onDone) override {
        inner_.Purchase(productId, payload, std::move(onDone));
    }
    std::vector<platform::StorePurchase> UnfinishedPurchases() const override {
        return inner_.UnfinishedPurchases();
    }
    void FinishPurchase(const std::string& id) override { inner_.FinishPurchase(id); }
    std::vector<std::string> OwnedSubscriptions() const override { return inner_.OwnedSubscriptions(); }

protected:
    platform::PurchaseStore& inner_;
    int fd_;  // where the child tells its parent that it has reached the step
};

// The local store, but the process dies when the game tells it a purchase is finished: the grant
// is saved by then, and the store still holds the purchase as pending.
class DiesOnFinish : public ForwardingStore {
public:
    using ForwardingStore::ForwardingStore;
    void FinishPurchase(const std::string&) override {
        const char ok = 'y';
        if (write(fd_, &ok, 1) != 1) _exit(3);
        pause();
    }
};

}  // namespace

// The game is killed after the grant of a coin pack was saved and before the store was told the
// purchase is finished: the next start finishes it without granting again, and forgets its mark.
TEST(ShopKill, APurchaseGrantedButNotFinishedIsNotGrantedAgainAtTheNextStart) {
    std::string tmpl = (fs::temp_directory_path() / "tessera-shopkill-XXXXXX").string();
    const fs::path dir = mkdtemp(tmpl.data());
    platform::StoreSimulation sim;
    sim.outcomes = {"success"};
    sim.delaySeconds = 0;
    const std::vector<platform::StoreProduct> catalogue = platform::FakePurchaseStore().products;
    const store_test::ChildProcess child = store_test::ForkChild([&](int toParent) {
        auto prefs = engine::SqliteKeyValueStore::Open(dir / "prefs.db");
        if (!prefs) _exit(2);
        platform::MainThreadQueue queue;
        platform::LocalPurchaseStore local(sim, catalogue, dir / "purchases.json", queue);
        DiesOnFinish store(local, toParent);
        ShopRig rig(store, prefs.get());
        rig.db->COIN = 70;
        rig.shop->BuyProduct("coin_pack_1500");
        for (;;) queue.Pump();
    });
    ASSERT_GE(child.pid, 0);
    char ok = 0;
    ASSERT_EQ(read(child.fromChild, &ok, 1), 1);
    const int status = store_test::KillChild(child);
    ASSERT_TRUE(WIFSIGNALED(status));

    for (int start = 0; start < 2; ++start) {
        auto prefs = engine::SqliteKeyValueStore::Open(dir / "prefs.db");
        ASSERT_NE(prefs, nullptr);
        // The grant was saved before the kill, with its mark.
        EXPECT_EQ(prefs->GetInt("COIN"), 70 + 1500);
        EXPECT_EQ(prefs->HasKey(ShopController::kGrantedPurchasesKey), start == 0);
        platform::MainThreadQueue queue;
        platform::LocalPurchaseStore store(sim, catalogue, dir / "purchases.json", queue);
        EXPECT_EQ(store.UnfinishedPurchases().size(), start == 0 ? 1u : 0u);
        ShopRig rig(store, prefs.get());
        EXPECT_EQ(rig.db->COIN.Get(), 70 + 1500) << "start " << start;
        EXPECT_TRUE(store.UnfinishedPurchases().empty());
        EXPECT_FALSE(prefs->HasKey(ShopController::kGrantedPurchasesKey))
            << "the mark goes with its purchase";
    }
    fs::remove_all(dir);
}

namespace {

// The local store, but the process dies as the store's success reaches the game: the purchase is
// recorded, nothing of it is granted.
class DiesOnAnswer : public ForwardingStore {
public:
    using ForwardingStore::ForwardingStore;
    using PurchaseStore::Purchase;
    void Purchase(const std::string& productId, const std::string& payload,
                  std::function<void(const platform::PurchaseResult&)>) override {
        const int fd = fd_;
        inner_.Purchase(productId, payload, [fd](const platform::PurchaseResult& r) {
            const char ok = r.status == PurchaseStatus::Success ? 'y' : 'n';
            if (write(fd, &ok, 1) != 1) _exit(3);
            pause();
        });
    }
};

}  // namespace

// The daily offer sells one product whatever bundle it drew. The game is killed after the store
// took the payment and before the grant: the next start delivers the drawn bundle, once.
TEST(ShopKill, ADailyOfferCutOffBeforeItsGrantDeliversTheDrawnBundleOnce) {
    std::string tmpl = (fs::temp_directory_path() / "tessera-shopkill-XXXXXX").string();
    const fs::path dir = mkdtemp(tmpl.data());
    platform::StoreSimulation sim;
    sim.outcomes = {"success"};
    sim.delaySeconds = 0;
    const std::vector<platform::StoreProduct> catalogue = platform::FakePurchaseStore().products;
    const BundleInfo drawn = ShopCatalogue::Shipped().dataBundle.lstBundle.at(3);
    const store_test::ChildProcess child = store_test::ForkChild([&](int toParent) {
        auto prefs = engine::SqliteKeyValueStore::Open(dir / "prefs.db");
        if (!prefs) _exit(2);
        platform::MainThreadQueue queue;
        platform::LocalPurchaseStore local(sim, catalogue, dir / "purchases.json", queue);
        DiesOnAnswer store(local, toParent);
        ShopRig rig(store, prefs.get());
        rig.db->COIN = 70;
        rig.db->ROTATE_STOCK = 0;
        rig.db->SUFFLE_STOCK = 0;
        rig.shop->BuyOffer("daily_bundle_1", drawn);
        for (;;) queue.Pump();
    });
    ASSERT_GE(child.pid, 0);
    char ok = 0;
    ASSERT_EQ(read(child.fromChild, &ok, 1), 1);
    const int status = store_test::KillChild(child);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(ok, 'y');

    for (int start = 0; start < 2; ++start) {
        auto prefs = engine::SqliteKeyValueStore::Open(dir / "prefs.db");
        ASSERT_NE(prefs, nullptr);
        EXPECT_EQ(prefs->GetInt("COIN"), start == 0 ? 70 : 70 + drawn.coin) << "start " << start;
        platform::MainThreadQueue queue;
        platform::LocalPurchaseStore store(sim, catalogue, dir / "purchases.json", queue);
        EXPECT_EQ(store.UnfinishedPurchases().size(), start == 0 ? 1u : 0u);
        std::vector<std::string> log;
        orderLog = &log;
        {
            ShopRig rig(store, prefs.get());
            EXPECT_EQ(rig.db->COIN.Get(), 70 + drawn.coin) << "start " << start;
            EXPECT_EQ(rig.db->ROTATE_STOCK.Get(), drawn.itemRotate);
            EXPECT_EQ(rig.db->SUFFLE_STOCK.Get(), drawn.itemSuffle);
            EXPECT_TRUE(store.UnfinishedPurchases().empty());
            EXPECT_EQ(rig.analytics.events.size(), start == 0 ? 1u : 0u);
            if (!rig.analytics.events.empty()) {
                EXPECT_EQ(rig.analytics.events[0]["fields"]["LOCATION"], "DAILY");
            }
        }
        orderLog = nullptr;
    }
    fs::remove_all(dir);
}

// Two copies of the game on one data folder: the first holds the saved data, so the second plays
// from memory. The second must not take the coins of a pending purchase (they would be lost with
// it) nor finish it: the next run that can save delivers it.
TEST(ShopReadOnly, ASecondCopyLeavesAPendingPurchaseToTheCopyThatSaves) {
    std::string tmpl = (fs::temp_directory_path() / "tessera-shopcopy-XXXXXX").string();
    const fs::path dir = mkdtemp(tmpl.data());
    platform::StoreSimulation sim;
    sim.outcomes = {"success"};
    sim.delaySeconds = 0;
    const std::vector<platform::StoreProduct> catalogue = platform::FakePurchaseStore().products;
    {
        // A purchase paid in an earlier run and never granted.
        platform::MainThreadQueue queue;
        platform::LocalPurchaseStore store(sim, catalogue, dir / "purchases.json", queue);
        store.Purchase("coin_pack_1500", {});
        queue.Pump();
        ASSERT_EQ(store.UnfinishedPurchases().size(), 1u);
    }
    int ready[2], done[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(done), 0);
    const pid_t first = fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        close(ready[0]);
        close(done[1]);
        engine::Log::SetConsoleEnabled(false);
        auto prefs = engine::SqliteKeyValueStore::Open(dir / "prefs.db");
        if (!prefs || !prefs->SetInt("COIN", 70)) _exit(2);
        if (write(ready[1], "r", 1) != 1) _exit(3);
        char c;
        while (read(done[0], &c, 1) > 0) {
        }
        _exit(0);
    }
    close(ready[1]);
    close(done[0]);
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1) << "the first copy did not start";
    {
        std::unique_ptr<engine::KeyValueStore> prefs =
            engine::SqliteKeyValueStore::OpenOrRecover(dir / "prefs.db");
        ASSERT_FALSE(prefs->SavesWrites());
        platform::MainThreadQueue queue;
        platform::LocalPurchaseStore store(sim, catalogue, dir / "purchases.json", queue);
        ShopRig rig(store, prefs.get());
        EXPECT_EQ(rig.db->COIN.Get(), 70);
        EXPECT_EQ(store.UnfinishedPurchases().size(), 1u);
        EXPECT_FALSE(rig.shop->BuyProduct("coin_pack_3200"));
        queue.Pump();
        EXPECT_EQ(store.UnfinishedPurchases().size(), 1u) << "no second payment was taken";
    }
    close(done[1]);
    close(ready[0]);
    int status = 0;
    waitpid(first, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    // The first copy is gone; the next start saves, and delivers the purchase once.
    auto prefs = engine::SqliteKeyValueStore::Open(dir / "prefs.db");
    ASSERT_NE(prefs, nullptr);
    platform::MainThreadQueue queue;
    platform::LocalPurchaseStore store(sim, catalogue, dir / "purchases.json", queue);
    {
        ShopRig rig(store, prefs.get());
        EXPECT_EQ(rig.db->COIN.Get(), 70 + 1500);
        EXPECT_TRUE(store.UnfinishedPurchases().empty());
    }
    fs::remove_all(dir);
}

// A mark is kept while its purchase is pending and dropped once the store no longer reports it,
// so the list never grows past the store's own.
TEST(ShopMarks, AGrantedMarkLivesOnlyWhileItsPurchaseIsPending) {
    engine::MemoryKeyValueStore prefs;
    platform::FakePurchaseStore store;
    {
        ShopRig rig(store, &prefs);
        rig.db->COIN = 0;
        rig.shop->BuyProduct("coin_pack_1500");
        store.Answer(PurchaseStatus::Success);
        EXPECT_EQ(rig.db->COIN.Get(), 1500);
        EXPECT_FALSE(prefs.HasKey(ShopController::kGrantedPurchasesKey));
    }
    // The next start finds one purchase granted before (marked), one never granted, and a stale mark.
    prefs.SetJson(ShopController::kGrantedPurchasesKey, engine::Json::array({"t-old", "t-done"}));
    store.unfinished = {{"t-done", "coin_pack_3200"}, {"t-new", "coin_pack_1500"}};
    store.calls.clear();
    ShopRig rig(store, &prefs);
    EXPECT_EQ(rig.db->COIN.Get(), 1500 + 1500);
    EXPECT_EQ(store.calls, (std::vector<std::string>{"Finish:t-done", "Finish:t-new"}));
    EXPECT_TRUE(store.unfinished.empty());
    EXPECT_FALSE(prefs.HasKey(ShopController::kGrantedPurchasesKey));
}
