// The shop panel and the popups that sell, reward and set, in the real gameplay scene on the test
// clock over a recording store: the settings switches, the daily reward's single grant, the shop's
// booster buttons following the coins, the classic chest paid once as shown, the unlock popup's
// announcement, and each popup's picture in English and Japanese.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>

#include "engine/render/FontLibrary.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/UISystem.h"
#include "game/board/PlayScreen.h"
#include "game/foundation/DBController.h"
#include "game/foundation/EventHub.h"
#include "game/foundation/SoundController.h"
#include "game/foundation/model/SystemLanguage.h"
#include "game/services/AdmobController.h"
#include "game/ui/PopUpCompleteClassicReward.h"
#include "game/ui/PopUpController.h"
#include "game/ui/PopUpDailyOffer.h"
#include "game/ui/PopUpReward.h"
#include "game/ui/PopUpSetting.h"
#include "game/ui/PopUpWin.h"
#include "game/ui/PopupDailyReward.h"
#include "game/ui/PopupNoads.h"
#include "game/ui/PopupUnlockGameMode.h"
#include "game/ui/ShopController.h"
#include "game/ui/ShopScreen.h"
#include "platform/Services.h"
#include "platform/fakes/FakeAnalytics.h"
#include "platform/fakes/FakePurchaseStore.h"
#include "tests/scenes/GamePlayTestFixture.h"
#include "tests/scenes/SceneScreenshot.h"

namespace {

namespace fs = std::filesystem;
using gameplaytest::GamePlayScene;
using platform::PurchaseStatus;

// The lookup result is dereferenced without a check, so a scene must already stand: each test
// builds its Rig before it calls this.
PopUpController& PopUps() {
    return *engine::FindObjectOfType<PopUpController>(true);
}
// Same precondition as PopUps(): the Rig comes first.
ShopController& Shop() {
    return *engine::FindObjectOfType<ShopController>(true);
}

// The price is the same for every product, so any price label filled from the store must read
// "$1.99". The package type stays empty except for the no-ads subscriptions, which are told apart
// by it.
platform::StoreProduct Product(const std::string& id,
                               platform::ProductType type = platform::ProductType::Consumable,
                               const std::string& packageType = {}) {
    platform::StoreProduct p;
    p.id = id;
    p.type = type;
    p.priceText = "$1.99";
    p.price = 1.99;
    p.currency = "USD";
    p.packageType = packageType;
    return p;
}

// The gameplay scene over a recording store and analytics.
struct Rig {
    // The scene is built in the initializer list, before the body runs, so the scene starts under
    // the services that were current then. The recording store and analytics take over only once
    // it stands.
    explicit Rig(int width = 1080, int height = 1920, const char* scene = "GamePlay")
        : g(width, height, scene) {
        // Starting from an empty list leaves exactly the twelve products below. Tests count on
        // that: three no-ads packages and four daily bundles.
        store.products.clear();
        for (const auto& id :
             {"coin_pack_1500", "coin_pack_3200", "coin_pack_7000", "coin_pack_15000", "coin_pack_35000",
              "daily_bundle_1", "daily_bundle_2", "daily_bundle_3", "daily_bundle_4"})
            store.products.push_back(Product(id));
        store.products.push_back(Product("noads_weekly", platform::ProductType::Subscription, "WEEKLY"));
        store.products.push_back(Product("noads_month", platform::ProductType::Subscription, "MONTHLY"));
        store.products.push_back(Product("noads_3month", platform::ProductType::Subscription, "THREE_MONTH"));
        // Works on a copy of the current services and replaces just two of them, so the rest stay
        // as they were for the scene.
        platform::Services s = platform::Services::Current();
        s.store = &store;
        s.gameAnalytics = &analytics;
        scoped = std::make_unique<platform::ScopedServices>(s);
        // A known balance to add to. The purchase cover test relies on it: 0 plus one pack must
        // give exactly 1500.
        db().COIN = 0;
    }
    DBController& db() const { return *DBController::Instance(); }

    platform::FakePurchaseStore store;
    platform::FakeGameAnalytics analytics;
    GamePlayScene g;
    // Declared last, so it is destroyed first, while the fakes and the scene it refers to still
    // exist. Moving it above them would turn that order round.
    std::unique_ptr<platform::ScopedServices> scoped;
};

// Counts whole-string matches, so a call or event whose text merely contains the wanted one does
// not count.
int Count(const std::vector<std::string>& v, const std::string& what) {
    return static_cast<int>(std::count(v.begin(), v.end(), what));
}

// ---- settings ----

struct SwitchCase {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    bool sound;  // the sound switch, else the vibration switch
    const char* event;
};

class SettingSwitch : public ::testing::TestWithParam<SwitchCase> {};

// Both directions of a switch report the same event id, so off and on again must leave two
// entries. One would mean that a direction goes unreported.
TEST_P(SettingSwitch, TwoPressesSaveTwiceReportTwiceAndLeaveTheSwitchAsItWas) {
    const SwitchCase c = GetParam();
    Rig rig;
    PopUps().ShowSetting();
    rig.g.h.RunFor(1.5f);
    PopUpSetting& setting = *PopUps().popUpSetting;
    // A reference to the database entry itself, not a copy, so each check below reads what the
    // press has just saved.
    auto& stored = c.sound ? rig.db().IS_SOUND : rig.db().IS_VIBRATE;
    // Starting from on fixes the direction: the first press must store false and the second true.
    stored = true;
    engine::Button& button = *(c.sound ? setting.btnSound : setting.btnVibrate);
    button.onClick.Invoke();
    EXPECT_FALSE(stored.Get());
    button.onClick.Invoke();
    EXPECT_TRUE(stored.Get());
    EXPECT_EQ(Count(rig.analytics.DesignIds(), c.event), 2);
}

INSTANTIATE_TEST_SUITE_P(Both, SettingSwitch,
                         ::testing::Values(SwitchCase{"Sound", true, "SETTING_1"},
                                           SwitchCase{"Vibrate", false, "SETTING_2"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Checks the rule by scene name first, then that the popup opened in the real gameplay scene
// applies it to its button.
TEST(SettingRestart, ShownInEverySceneButMain) {
    const struct {
        const char* scene;
        bool shown;
    } table[] = {{"Main", false},
                 {"Main_Tablet", false},
                 {"GamePlay", true},
                 {"GamePlay_Tablet", true},
                 {"Tutorial", true}};
    for (const auto& row : table) EXPECT_EQ(PopUpSetting::ShowsRestartIn(row.scene), row.shown) << row.scene;

    Rig rig;
    PopUps().ShowSetting();
    rig.g.h.RunFor(1.5f);
    EXPECT_TRUE(PopUps().popUpSetting->btnRestart->gameObject().activeSelf());
}

TEST(SettingSound, TheClickPlaysBeforeTheSwitchTurns) {
    Rig rig;
    PopUps().ShowSetting();
    rig.g.h.RunFor(1.5f);
    PopUpSetting& setting = *PopUps().popUpSetting;
    auto* sound = engine::FindObjectOfType<SoundController>(true);
    ASSERT_NE(sound, nullptr);
    // Looks for the click entry that has an audio source and reports whether that source is
    // sounding now. Without such an entry it answers false, which the first expectation below
    // would catch.
    const auto clickPlaying = [&] {
        for (const auto& s : sound->sounds)
            if (s.name == SoundId::Click && s.audio) return s.audio->IsPlaying();
        return false;
    };
    const auto stopClick = [&] { sound->StopSound(SoundId::Click); };
    // The order inside OnSoundClick is what is tested. If the switch turned before the click was
    // played, both results would swap: silence on the way to off and a click on the way to on.
    rig.db().IS_SOUND = true;
    // Silences any click still sounding, so that what is heard next can only come from the call
    // under test. The same is needed between the two presses, or the first click could pass for
    // the second.
    stopClick();
    setting.OnSoundClick();  // on -> off: the click still sounds
    EXPECT_TRUE(clickPlaying());
    stopClick();
    setting.OnSoundClick();  // off -> on: no click
    EXPECT_FALSE(clickPlaying());
}

// ---- daily reward ----

TEST(DailyReward, FiftyCoinsBecomeTwoHundredFiftyOnceWithOneEvent) {
    Rig rig;
    rig.db().COIN = 50;
    int events = 0;
    // The listener holds a reference to a local counter, so the count is read directly after the
    // claim.
    EventHub::AddListener(EventId::DailyRewardClaimCoin, [&](const std::any&) { ++events; });
    PopupDailyReward& daily = *PopUps().popupDailyReward;
    std::vector<std::function<void()>> rewards;
    // Stands in for the rewarded ad. It keeps the reward callback instead of running it, which
    // lets the test choose when the ad pays and how often. The list's size is the number of ads
    // asked for.
    daily.rewardedAd = [&](std::function<void()> onReward) { rewards.push_back(std::move(onReward)); };
    daily.ShowPopupDailyReward();
    rig.g.h.RunFor(0.6f);
    EXPECT_FALSE(daily.gobjNoThanks->activeSelf()) << "no exit before a second after the slide-in";
    rig.g.h.RunFor(2.f);
    EXPECT_TRUE(daily.gobjNoThanks->activeSelf());

    daily.btnClaim->onClick.Invoke();
    ASSERT_EQ(rewards.size(), 1u);
    // The grant has to be guarded inside the callback itself, since the same one is run twice
    // here.
    rewards[0]();
    rewards[0]();                      // a repeated reward callback
    daily.btnClaim->onClick.Invoke();  // a second tap asks for no second ad
    EXPECT_EQ(rewards.size(), 1u);
    // 50 plus one grant of 200. A second grant would show as 450.
    EXPECT_EQ(rig.db().COIN.Get(), 250);
    EXPECT_EQ(events, 1);
    rig.g.h.RunFor(2.f);
    EXPECT_FALSE(daily.IsOpen());
    // Read again after the popup has closed, so a late payment on the way out would be noticed.
    EXPECT_EQ(rig.db().COIN.Get(), 250);
}

// The booster popup is an offer until the ad has paid: it never says the reward is there, and an
// ad closed early leaves it offering, not rewarding.
TEST(RewardPopUp, OffersTheBoosterRatherThanAnnouncingAReward) {
    // Both booster types must carry the same offer text. Each gets a scene of its own, so nothing
    // of the first popup is left when the second opens.
    for (int type : {0, 1}) {
        Rig rig;
        PopUps().ShowRewardPopUp(type);
        rig.g.h.RunFor(1.5f);
        PopUpReward& reward = *PopUps().GetPopUpReward();
        ASSERT_TRUE(reward.IsOpen());
        engine::Transform* title = reward.TfmPopup()->Find("Title");
        ASSERT_NE(title, nullptr);
        const std::string text = title->gameObject().GetComponent<engine::Text>()->text;
        EXPECT_EQ(text, "Watch an ad to get this booster!") << type;
        EXPECT_EQ(text.find("reward"), std::string::npos) << text;
        if (type == 0) testutil::SaveShot("reward_offer");
    }
}

// ---- shop ----

TEST(ShopPanel, BoosterButtonsFollowTheCoinsAndACoinPackArrivesThroughTheStore) {
    Rig rig;
    rig.db().COIN = 150;
    ShopController& shop = Shop();
    // Replaces the catalogue before the shop is shown, so the list holds just these two boosters.
    // The prices 200 and 100 lie on either side of the 150 coins, which gives one button of each
    // state.
    shop.catalogue.dataShopCoin.data = {{1, ShopItemType::Rotate, 200, 2},
                                        {2, ShopItemType::Shuffer, 100, 3}};
    shop.ShowShop();
    rig.g.h.RunFor(0.5f);
    ShopScreen& screen = *shop.CurrentShop();
    ASSERT_TRUE(screen.GobjPanel()->activeSelf());
    ASSERT_EQ(screen.lstItemShop.size(), 2u);
    ItemShop& dear = *screen.lstItemShop[0];
    ItemShop& cheap = *screen.lstItemShop[1];
    EXPECT_FALSE(dear.btnItemShop->interactable()) << "150 coins against a price of 200";
    EXPECT_TRUE(cheap.btnItemShop->interactable());
    EXPECT_EQ(screen.txtCoin->text, "150");

    // A coin pack of 1500 through the store: the booster turns buyable.
    ItemConsumable* pack = nullptr;
    // The pack is found by its product id rather than by position, so the order of the coin list
    // may change without breaking the test.
    for (const auto& item : screen.lstItemCoin)
        if (item->StrId() == "coin_pack_1500") pack = item.Get();
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->txtPrice->text, "$1.99");
    pack->btnBuy->onClick.Invoke();
    // The fake store leaves a purchase open until it is answered, so the coins can arrive only
    // after this line.
    rig.store.Answer(PurchaseStatus::Success);
    rig.g.h.RunFor(0.2f);
    // 150 + 1500 = 1650, which now covers the price of 200. The button and the counter must follow
    // without the shop being reopened.
    EXPECT_EQ(rig.db().COIN.Get(), 1650);
    EXPECT_TRUE(dear.btnItemShop->interactable());
    EXPECT_EQ(screen.txtCoin->text, "1,650");

    // The booster for coins; then a purchase that fails grants nothing.
    GameState::currentScene = SceneKind::MainMenu;
    dear.btnItemShop->onClick.Invoke();
    // 1650 - 200 = 1450. The failed purchase further down must leave exactly this balance.
    EXPECT_EQ(rig.db().COIN.Get(), 1450);
    EXPECT_EQ(screen.txtCoin->text, "1,450");
    pack->btnBuy->onClick.Invoke();
    rig.store.Answer(PurchaseStatus::Failed, "card declined");
    rig.g.h.RunFor(0.2f);
    EXPECT_EQ(rig.db().COIN.Get(), 1450);

    shop.OnCloseShop();
    rig.g.h.RunFor(1.f);
    EXPECT_FALSE(screen.GobjPanel()->activeSelf());
}

// A tap made while the purchase cover is up never lands on what the cover hides, even when the
// store's answer arrives at the start of the frame that handles the tap.
TEST(ShopPanel, ATapUnderThePurchaseCoverBuysNothing) {
    // The balance starts at 0 and one purchase is let through, so both the call count and the
    // final 1500 would show a tap that slipped past the cover.
    Rig rig;
    ShopController& shop = Shop();
    shop.ShowShop();
    rig.g.h.RunFor(0.8f);
    ShopScreen& screen = *shop.CurrentShop();
    ItemConsumable* pack = nullptr;
    for (const auto& item : screen.lstItemCoin)
        if (item->StrId() == "coin_pack_1500") pack = item.Get();
    ASSERT_NE(pack, nullptr);
    // Taken once, while the button lies open. Later taps reuse the same point, so only the cover
    // decides whether they reach the button.
    const engine::Vector2 at = GamePlayScene::Screen(pack->btnBuy->transform().position());
    engine::EventSystem& es = rig.g.es;
    // Press and release fall in separate frames, as with a real finger, so each is handled before
    // the next arrives.
    auto tap = [&] {
        es.PointerDown(at);
        rig.g.h.Step();
        es.PointerUp(at);
        rig.g.h.Step();
    };
    // Counts purchase requests in the store's call log, whether or not they were ever answered.
    auto purchases = [&] { return Count(rig.store.calls, "Purchase:coin_pack_1500"); };
    tap();
    ASSERT_EQ(purchases(), 1) << "the buy button is under the finger";
    ASSERT_TRUE(shop.IsPurchaseRunning());

    // Impatient taps while the store works.
    tap();
    // A press made in the last frame the cover is up, answered at the start of the next frame.
    es.PointerDown(at);
    // The answer comes after the press was queued but before the frame handles it, which is the
    // moment the cover may go down with a touch still waiting. The HasPending check is needed
    // because the handler runs in both of the following frames, while only the first has a
    // purchase to answer.
    const engine::EventToken answer = rig.g.h.engine().onFrameStart.Subscribe([&] {
        if (rig.store.HasPending()) rig.store.Answer(PurchaseStatus::Success);
    });
    rig.g.h.Step();
    es.PointerUp(at);
    rig.g.h.Step();
    // Removed before the last tap, or the handler would answer that purchase as well in place of
    // the test.
    rig.g.h.engine().onFrameStart.Unsubscribe(answer);
    rig.g.h.RunFor(0.3f);
    EXPECT_EQ(purchases(), 1);
    // 0 + 1500: the first purchase went through once and the taps under the cover added nothing.
    EXPECT_EQ(rig.db().COIN.Get(), 1500);
    EXPECT_FALSE(shop.IsPurchaseRunning());

    // With the cover gone the button buys again.
    tap();
    EXPECT_EQ(purchases(), 2);
    // Answers the last purchase, so none is left open when the scene is taken down.
    rig.store.Answer(PurchaseStatus::Cancelled);
}

// A coin pack bought during a game saves its coins at once; the game screen's counter follows.
TEST(ShopPanel, ACoinPackBoughtDuringAGameShowsOnTheGameScreen) {
    Rig rig;
    rig.db().COIN = 150;
    rig.g.h.RunFor(0.5f);
    PlayScreen* play = engine::FindObjectOfType<PlayScreen>();
    ASSERT_NE(play, nullptr);
    // The coins were stored after the scene was built. Switching the screen off and on lets its
    // counter start from the 150, which the check below makes sure of before anything is bought.
    play->gameObject().SetActive(false);
    play->gameObject().SetActive(true);
    ASSERT_EQ(play->txtCoin->text, "150");
    // A precondition: the purchase has to be made with a game running, not from the home scene.
    ASSERT_EQ(GameState::currentScene, SceneKind::GamePlay);
    bool bought = false;
    Shop().BuyProduct("coin_pack_1500", [&](bool ok) { bought = ok; });
    rig.store.Answer(PurchaseStatus::Success);
    // The label counts up to the new balance over kCoinCountUp seconds, so it is read a little
    // after that. Read earlier, it could show a number on the way.
    rig.g.h.RunFor(PlayScreen::kCoinCountUp + 0.2f);
    EXPECT_TRUE(bought);
    EXPECT_EQ(rig.db().COIN.Get(), 1650);
    EXPECT_EQ(play->txtCoin->text, "1,650");
    // A coin change of the game after it still counts from the new balance.
    EventHub::PushEvent(EventId::CoinChange, 10);
    rig.g.h.RunFor(PlayScreen::kCoinCountUp + 0.2f);
    // 1650 + 10. A counter that had taken over the label but not the balance would carry on from
    // 150 and show 160.
    EXPECT_EQ(play->txtCoin->text, "1,660");
}

// The button has two effects to check: the settings popup closes and the shop comes up in its
// place.
TEST(ShopPanel, TheSettingsShopButtonOpensTheShop) {
    Rig rig;
    PopUps().ShowSetting();
    rig.g.h.RunFor(1.5f);
    PopUps().popUpSetting->btnShop->onClick.Invoke();
    rig.g.h.RunFor(1.5f);
    EXPECT_FALSE(PopUps().popUpSetting->IsOpen());
    EXPECT_TRUE(Shop().CurrentShop()->IsShown());
}

// ---- no-ads and the daily offer ----

// A bought removal of ads reaches every ad service, the collapsible banner's too.
TEST(NoAdsPopUp, ABoughtRemovalOfAdsSwitchesTheCollapsibleBannerOff) {
    Rig rig;
    auto collapsible = Kel::Ad::AdmobController::Instance();
    ASSERT_TRUE(collapsible);
    // Makes sure that ads are on to begin with, so the flag checked at the end was turned by the
    // purchase.
    ASSERT_FALSE(collapsible->isNoAd);
    PopupNoads& noads = *PopUps().popupNoads;
    // Fills the packages directly, without opening the popup, so there is a button to press. A
    // false result would leave the next line with nothing valid to press.
    ASSERT_TRUE(noads.FillItems());
    noads.lstItemAds[0]->btnBuy->onClick.Invoke();
    rig.store.Answer(PurchaseStatus::Success);
    rig.g.h.RunFor(0.2f);
    EXPECT_TRUE(GameState::isNoAdsOwned);
    EXPECT_TRUE(collapsible->isNoAd);
    // The flag alone is not enough: the banner view has to be gone too.
    EXPECT_EQ(collapsible->bannerView, nullptr);
}

// Once the ads are bought away, the popup says so and offers nothing to buy again.
TEST(NoAdsPopUp, AfterTheRemovalOfAdsIsBoughtItSaysSoAndSellsNothing) {
    Rig rig;
    PopupNoads& noads = *PopUps().popupNoads;
    PopUps().ShowPopupNoads();
    rig.g.h.RunFor(1.5f);
    ASSERT_TRUE(noads.txtNotice);
    EXPECT_EQ(noads.txtNotice->txtSelect->text, "Remove all ads and enjoy the game without interruptions.");
    ASSERT_GT(noads.FilledCount(), 0);
    EXPECT_TRUE(noads.lstItemAds[0]->btnBuy->interactable());
    noads.lstItemAds[0]->btnBuy->onClick.Invoke();
    rig.store.Answer(PurchaseStatus::Success);
    rig.g.h.RunFor(0.2f);
    ASSERT_TRUE(GameState::isNoAdsOwned);
    // The popup is closed and opened again because the notice and the buttons are checked as they
    // stand on a new opening after the purchase.
    PopUps().HidePopupNoads();
    rig.g.h.RunFor(2.f);
    PopUps().ShowPopupNoads();
    rig.g.h.RunFor(1.5f);
    EXPECT_EQ(noads.txtNotice->txtSelect->text, "Ads are removed. Thank you!");
    // Items that are switched off cannot be seen or tapped, so the rule is asked only of those on
    // show.
    for (const auto& item : noads.lstItemAds)
        if (item->gameObject().activeSelf()) {
            EXPECT_FALSE(item->btnBuy->interactable());
        }
    // A tap on a package buys nothing twice.
    const size_t calls = rig.store.calls.size();
    // This goes through a real press at the button's place on the screen. Running onClick directly
    // would not ask whether the button accepts touches.
    const engine::Vector2 at = GamePlayScene::Screen(noads.lstItemAds[1]->btnBuy->transform().position());
    rig.g.Press(at);
    rig.g.Release(at);
    // Compares the whole length of the call log, so a store call of any kind would fail the test,
    // not just a purchase.
    EXPECT_EQ(rig.store.calls.size(), calls);
    testutil::SaveShot("noads_owned");
}

TEST(NoAdsPopUp, FillsOneItemPerKnownPackageAndBuysIt) {
    Rig rig;
    PopupNoads& noads = *PopUps().popupNoads;
    ASSERT_TRUE(noads.FillItems());
    // One item for each of the weekly, monthly and three-month products that the Rig puts in the
    // store.
    EXPECT_EQ(noads.FilledCount(), 3);
    for (const auto& item : noads.lstItemAds) EXPECT_EQ(item->txtPrice->text, "$1.99");
    noads.lstItemAds[1]->btnBuy->onClick.Invoke();
    ASSERT_FALSE(rig.store.calls.empty());
    // The second item must be the monthly package. The last call is read because the log may hold
    // other calls before the purchase.
    EXPECT_EQ(rig.store.calls.back(), "Purchase:noads_month");
}

TEST(DailyOfferPopUp, FourOpeningsOfferEachBundleOnceAndTheExitWaitsASecond) {
    Rig rig;
    PopUpDailyOffer& offer = *PopUps().popUpDailyOffer;
    // A set drops repeats, so four openings give four ids only if no bundle came twice. Offering
    // one again would leave three.
    std::set<std::string> offered;
    for (int i = 0; i < 4; ++i) {
        offer.ShowPopupDailyOffer();
        // Looks on both sides of the wait: 0.8 seconds after opening the exit is still hidden, and
        // 1.5 seconds later, at 2.3, it is there.
        rig.g.h.RunFor(0.8f);
        EXPECT_FALSE(offer.gobjNoThanks->activeSelf());
        rig.g.h.RunFor(1.5f);
        EXPECT_TRUE(offer.gobjNoThanks->activeSelf());
        ASSERT_TRUE(offer.Offered().has_value());
        offered.insert(offer.Offered()->id);
        // The popup is hidden and given time to leave before the next round, so each opening
        // starts from a closed popup.
        offer.HidePopUp(PopUpBase::kHiddenY, 0.2f);
        rig.g.h.RunFor(1.5f);
    }
    EXPECT_EQ(offered.size(), 4u);
}

// ---- classic chest ----

TEST(ClassicRewardPopUp, PaysTheShownCoinsOnceAndTellsTheBoardWhenClosed) {
    Rig rig;
    rig.db().COIN = 10;
    // With the ads bought away, 31 is shown as 46, which fits 31 × 1.5 = 46.5 cut to whole coins.
    // The odd number brings the rounding into the test. The early-close test below has ads on, and
    // there 30 stays 30.
    GameState::classicRewardExp = 31;
    GameState::isNoAdsOwned = true;
    int closed = 0;
    EventHub::AddListener(EventId::OnPopUpExpClassicClose, [&](const std::any&) { ++closed; });
    PopUps().ShowClassicRewardPopUp();
    PopUpCompleteClassicReward& popup = *PopUps().popUpCompleteClassicReward;
    EXPECT_EQ(popup.txtCoin->text, "x46");
    rig.g.h.RunFor(0.8f);
    EXPECT_EQ(rig.db().COIN.Get(), 10) << "the coins fly a second after the slide-in starts";
    rig.g.h.RunFor(1.5f);
    // 10 + 46 = 56. Applying the ratio to the 46 again would pay 69 and end at 79.
    EXPECT_EQ(rig.db().COIN.Get(), 56) << "46 as shown: the ratio is applied once";
    popup.btnClose->onClick.Invoke();
    rig.g.h.RunFor(2.f);
    // Closing after the coins have flown must not pay a second time, and the board must be told of
    // the close once.
    EXPECT_EQ(rig.db().COIN.Get(), 56);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(popup.classicExpPopUp->_isOpen30);
}

// Closed before its coins flew (while the cover comes up, or during the slide-in), the chest
// still pays what it showed, once.
TEST(ClassicRewardPopUp, ClosedEarlyItStillPaysItsCoinsOnce) {
    for (float closeAfter : {0.2f, 0.8f}) {
        SCOPED_TRACE(closeAfter);
        Rig rig;
        rig.db().COIN = 10;
        // Ads are on in this case, so the shown amount equals the stored 30 and the sum at the end
        // is plain.
        GameState::classicRewardExp = 30;
        GameState::isNoAdsOwned = false;
        int closed = 0;
        EventHub::AddListener(EventId::OnPopUpExpClassicClose, [&](const std::any&) { ++closed; });
        PopUps().ShowClassicRewardPopUp();
        PopUpCompleteClassicReward& popup = *PopUps().popUpCompleteClassicReward;
        EXPECT_EQ(popup.txtCoin->text, "x30");
        rig.g.h.RunFor(closeAfter);
        // Nothing has been paid at the moment of closing, so the coins found later come from the
        // close or after it.
        EXPECT_EQ(rig.db().COIN.Get(), 10);
        popup.OnOkeClick();
        // Long enough for both the close and the coin flight that was cut short. If each of them
        // paid, the balance would be 70 instead of 10 + 30 = 40.
        rig.g.h.RunFor(3.f);
        EXPECT_EQ(rig.db().COIN.Get(), 40);
        EXPECT_EQ(closed, 1);
    }
}

// ---- unlock popup ----

TEST(UnlockPopUp, AnnouncesANewModeOnceThenNothingStale) {
    Rig rig;
    PopupUnlockGameMode& unlock = *PopUps().popUpWin->popupUnlock;
    GameState::gamePlayCount = 3;  // off the journey's gate
    // The stored flag is what LoadUI looks at to find something new to announce.
    rig.db().UNLOCK_DAILY = true;
    unlock.LoadUI();
    EXPECT_EQ(unlock.Shown(), UnlockAnnounce::Daily);
    EXPECT_EQ(unlock.txtTitle->text, "Daily Challenge unlocks at level 5") << "a whole sentence";
    EXPECT_TRUE(unlock.btnDaily->gameObject().activeSelf());
    EXPECT_FALSE(unlock.btnClassic->gameObject().activeSelf());
    // The test leaves UNLOCK_DAILY alone between the calls, so the popup has to remember by itself
    // that the mode was already announced.
    unlock.LoadUI();
    EXPECT_EQ(unlock.Shown(), UnlockAnnounce::None) << "the daily unlock is not announced twice";
    EXPECT_FALSE(unlock.btnDaily->gameObject().activeSelf());
    rig.db().UNLOCK_CLASSIC = true;
    unlock.LoadUI();
    // The daily mode is unlocked as well by now, but it had its turn, so only the classic mode is
    // news.
    EXPECT_EQ(unlock.Shown(), UnlockAnnounce::Classic);
    EXPECT_EQ(unlock.txtTitle->text, "Classic mode unlocks at level 10");
}

// ---- pictures ----

struct PopUpShot {
    // Used both as the end of the test's name and as the suffix of the picture files, so each
    // language writes its own set.
    const char* name;
    const char* language;
};

class PopUpViewPictures : public ::testing::TestWithParam<PopUpShot> {};

TEST_P(PopUpViewPictures, EveryPopUpOpensWithItsButtonsOnItsPanel) {
    const PopUpShot s = GetParam();
    // Language and font are chosen before the Rig builds the scene, so texts set during the build
    // are already in the right language.
    SystemLanguage::SetOverride(LanguageFromCode(s.language));
    engine::FontLibrary::Shared().SetLanguage(s.language);
    Rig rig;
    rig.db().COIN = 1234;
    GameState::classicRewardExp = 30;
    // The pictures are optional: with this variable unset the pointer is null and nothing is
    // written, but every popup is still opened and checked.
    const char* folder = std::getenv("TESSERA_POPUP_SHOTS");
    // A failed ASSERT in here leaves only the lambda, so one missing picture does not stop the
    // remaining popups from being tried.
    const auto shoot = [&](const std::string& what) {
        if (!folder) return;
        auto renderer = engine::SdlRenderer::ForSurface(1080, 1920);
        ASSERT_NE(renderer, nullptr);
        engine::UISystem::RenderFrame(*renderer);
        EXPECT_TRUE(renderer->Screenshot().SavePng(fs::path(folder) / (what + "_" + s.name + ".png")));
    };
    // Takes one popup through a full round: show it, let it settle, check it, take the picture,
    // hide it. The wait after hiding keeps a leaving popup out of the next picture.
    const auto open = [&](PopUpBase& popup, const std::function<void()>& show, const std::string& what) {
        show();
        rig.g.h.RunFor(2.5f);
        EXPECT_TRUE(popup.TfmPopup()->gameObject().activeInHierarchy()) << what;
        shoot(what);
        popup.HidePopUp(PopUpBase::kHiddenY, 0.1f);
        rig.g.h.RunFor(1.5f);
    };
    PopUpController& c = PopUps();
    open(
        *c.popUpSetting, [&] { c.ShowSetting(); }, "Setting");
    open(
        *c.popUpReward, [&] { c.ShowRewardPopUp(1); }, "Reward");
    open(
        *c.popUpDailyOffer, [&] { c.popUpDailyOffer->ShowPopupDailyOffer(); }, "DailyOffer");
    open(
        *c.popupDailyReward, [&] { c.popupDailyReward->ShowPopupDailyReward(); }, "DailyReward");
    open(
        *c.popupNoads, [&] { c.ShowPopupNoads(); }, "Noads");
    open(
        *c.popUpCompleteClassicReward, [&] { c.ShowClassicRewardPopUp(); }, "ClassicReward");
    GameState::gamePlayCount = 40;
    open(
        *c.popUpWin->popupUnlock, [&] { c.popUpWin->popupUnlock->ShowPopUp(100.f, 1.f); }, "Unlock");
    // The longest announcement: a daily mode just opened.
    GameState::gamePlayCount = 3;
    rig.db().UNLOCK_DAILY = true;
    open(
        *c.popUpWin->popupUnlock, [&] { c.popUpWin->popupUnlock->ShowPopUp(100.f, 1.f); }, "UnlockDaily");
    Shop().ShowShop();
    rig.g.h.RunFor(1.f);
    shoot("Shop");
    // The override is shared by the whole process and would carry over into later tests. This line
    // is reached even after a failed check, because the ASSERTs above sit inside lambdas.
    SystemLanguage::SetOverride(std::nullopt);
}

// The last argument names each case after its language, for example
// EveryPopUpOpensWithItsButtonsOnItsPanel/Ja instead of a bare index.
INSTANTIATE_TEST_SUITE_P(Languages, PopUpViewPictures,
                         ::testing::Values(PopUpShot{"En", "en"}, PopUpShot{"Ja", "ja"},
                                           PopUpShot{"De", "de"}, PopUpShot{"Ru", "ru"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
