/*
 * Drives the AdMob collapsible banner through a fake network: the controller asks for
 * initialisation, makes its banner once that completes, and then reacts to load, failure and paid
 * events fired by the test. The network keeps a record of the banners made, so the list size shows
 * how many attempts there were, while LiveCount shows how many have not been destroyed.
 */
#include <gtest/gtest.h>

#include "game/services/AdmobController.h"
#include "tests/game/services/ServicesFixture.h"

using Kel::Ad::AdmobController;

namespace {

class CollapsibleBannerTest : public services_test::ServicesFixture {
protected:
    AdmobController& MakeBanner(bool adOn) {
        // The unit id and the ad switch are set in the callback, so both are in place before a
        // test completes the network's initialisation.
        return Make<AdmobController>([adOn](AdmobController& c) {
            c.bannerAdUnit = "cb-unit";
            c.SetIsAdOn(adOn);
        });
    }
};

}  // namespace

TEST_F(CollapsibleBannerTest, InitialisedBeforeAdsAreOnMakesNoBanner) {
    MakeBanner(false);
    // Initialisation is requested even with ads off; the switch only holds back the banner.
    EXPECT_EQ(network.initializeCalls, 1);
    network.CompleteInitialization();
    EXPECT_TRUE(network.banners.empty());
}

TEST_F(CollapsibleBannerTest, AdsOnLoadsOneCollapsibleBottomBanner) {
    auto& controller = MakeBanner(true);
    network.CompleteInitialization();
    ASSERT_EQ(network.banners.size(), 1u);
    EXPECT_EQ(network.banners[0]->adUnitId, "cb-unit");
    ASSERT_EQ(network.banners[0]->loads.size(), 1u);
    EXPECT_EQ(network.banners[0]->loads[0].extras,
              (std::map<std::string, std::string>{{"collapsible", "bottom"}}));
    controller.LoadAndShowAdBanner();
    EXPECT_EQ(network.LiveCount(), 1) << "a reload destroys the previous banner first";
}

TEST_F(CollapsibleBannerTest, FailedFirstLoadRetriesEvery15SecondsUntilHidden) {
    auto& controller = MakeBanner(true);
    network.CompleteInitialization();
    network.LiveBanner()->onLoadFailed.Invoke("No fill");
    // The two runs bracket the 15 s delay: still one banner at 14.8 s, a second one by 15.2 s.
    harness.RunFor(14.8f);
    EXPECT_EQ(network.banners.size(), 1u);
    harness.RunFor(0.4f);
    EXPECT_EQ(network.banners.size(), 2u);
    EXPECT_EQ(network.LiveCount(), 1);

    // This failure starts another wait before the banner is hidden, and the 16 s run passes the
    // moment that retry would fire.
    network.LiveBanner()->onLoadFailed.Invoke("No fill");
    controller.HideBanner();
    harness.RunFor(16.f);
    EXPECT_EQ(network.banners.size(), 2u) << "a hidden banner does not come back through a waiting retry";
    EXPECT_EQ(network.LiveCount(), 0);
    EXPECT_FALSE(controller.isBannerLoaded);
}

TEST_F(CollapsibleBannerTest, FailureAfterALoadIsNotRetried) {
    auto& controller = MakeBanner(true);
    network.CompleteInitialization();
    network.LiveBanner()->onLoaded.Invoke("response");
    EXPECT_TRUE(controller.isBannerLoaded);
    network.LiveBanner()->onLoadFailed.Invoke("refresh failed");
    // Longer than the 15 s retry delay, so a scheduled retry would have added a second banner.
    harness.RunFor(16.f);
    EXPECT_EQ(network.banners.size(), 1u);
}

TEST_F(CollapsibleBannerTest, PaidValueIsReportedInCurrencyUnits) {
    FirebaseAnalyticController::isReady = true;
    MakeBanner(true);
    network.CompleteInitialization();
    // The network counts in millionths of the currency: 1500000 / 1000000 gives the 1.5 expected
    // below.
    network.LiveBanner()->onPaid.Invoke(platform::AdValue{1500000, "USD", "Precise"});
    ASSERT_EQ(attribution.events.size(), 1u);
    EXPECT_EQ(attribution.events[0]["adPlatform"], "Admob");
    EXPECT_DOUBLE_EQ(attribution.events[0]["revenue"].get<double>(), 1.5);
    // Comparing the dumped text also fixes the order of the keys and requires the empty placement
    // to be sent rather than left out.
    EXPECT_EQ(
        attribution.events[0]["parameters"].dump(),
        R"({"ad_unit_id":"cb-unit","ad_type":"BANNER","ad_precision":"Precise","ad_mediation_platform":"Google","ad_placement_name":""})");
}

TEST_F(CollapsibleBannerTest, BoughtRemovalOfAdsMakesNoBanner) {
    auto& controller = MakeBanner(true);
    // Set between the request and its completion, so the purchase has to be honoured when the
    // banner would be made.
    controller.SetIsNoAd(true);
    network.CompleteInitialization();
    EXPECT_TRUE(network.banners.empty());
}

TEST_F(CollapsibleBannerTest, RemovalOfAdsBoughtWhileTheBannerShowsTakesItDown) {
    auto& controller = MakeBanner(true);
    network.CompleteInitialization();
    ASSERT_EQ(network.LiveCount(), 1);
    // Setting the flag acts on the live banner at once; no separate hide call is needed.
    controller.SetIsNoAd(true);
    EXPECT_EQ(network.LiveCount(), 0);
    EXPECT_EQ(controller.bannerView, nullptr);
    controller.LoadAndShowAdBanner();
    EXPECT_EQ(network.LiveCount(), 0) << "nothing brings it back";
}
