/*
 * Exercises the game analytics controller from its start events to the remote values it passes on
 * to the ads code. Raising an update on the fake makes the controller read the remote map into its
 * record and then switch the ad controllers and the logo ad. The first-open flag lives in
 * PlayerPrefs, so it outlasts a controller and lets one test play two launches. The last tests
 * cover the view that lists the remote values and the defaults used when no controller exists.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/services/AdmobController.h"
#include "game/services/GameAnalyticController.h"
#include "game/services/GameAnalyticRemoteTestUI.h"
#include "game/services/PlayOnLogoAd.h"
#include "tests/game/services/ServicesFixture.h"

using Kel::Analytic::GameAnalyticController;

namespace {

class AnalyticsControllerTest : public services_test::ServicesFixture {
protected:
    // The screen size is fixed because the resolution event reports it as "1080x2340".
    AnalyticsControllerTest() : ServicesFixture(1080, 2340) {}

    GameAnalyticController& MakeAnalytics() {
        auto& controller = Make<GameAnalyticController>({}, "Analytics");
        harness.Step();  // Start
        return controller;
    }
};

}  // namespace

TEST_F(AnalyticsControllerTest, FirstLaunchSendsResolutionAndLaterLaunchesOnlyTheFlag) {
    auto& first = MakeAnalytics();
    EXPECT_EQ(analytics.calls,
              (std::vector<std::string>{"SetEnabledManualSessionHandling false", "Initialize"}));
    // The two runs bracket the delay: nothing is sent by 0.45 seconds, and both events are out by
    // 0.55.
    harness.RunFor(0.45f);
    EXPECT_TRUE(analytics.DesignIds().empty());
    harness.RunFor(0.1f);
    ASSERT_EQ(analytics.DesignIds(), (std::vector<std::string>{"is_first_open", "device_resolution"}));
    EXPECT_EQ(analytics.events[0]["fields"].dump(), R"({"is_first_open":"true"})");
    EXPECT_EQ(analytics.events[1]["fields"].dump(), R"({"resolution":"1080x2340"})");

    // The second controller stands for the next launch. The stored flag is left as it is, so only
    // is_first_open goes out, now "false", with no resolution event.
    engine::Destroy(first.gameObject());
    harness.Step();
    analytics.events.clear();
    MakeAnalytics();
    harness.RunFor(0.6f);
    ASSERT_EQ(analytics.DesignIds(), std::vector<std::string>{"is_first_open"});
    EXPECT_EQ(analytics.events[0]["fields"].dump(), R"({"is_first_open":"false"})");
}

// With no game analytics service nothing can hear the first open, but the launch
// still is not the first one any more: the flag is cleared all the same.
TEST_F(AnalyticsControllerTest, WithoutAServiceTheFirstOpenIsStillCleared) {
    platform::Services none = platform::Services::Current();
    // Only this service is taken out of the copy; the others stay as the fixture installed them.
    // The scope must be in place before the controller is made.
    none.gameAnalytics = nullptr;
    platform::ScopedServices scope(none);

    auto& first = MakeAnalytics();
    // The fallback of -1 tells a key that was never written from a stored 0. The flag is still 1
    // just after the start and turns 0 only once the delay has passed.
    EXPECT_EQ(engine::PlayerPrefs::Store().GetInt(FirstOpenFlag::kKey, -1), 1);
    harness.RunFor(0.6f);
    EXPECT_EQ(engine::PlayerPrefs::Store().GetInt(FirstOpenFlag::kKey, -1), 0);

    engine::Destroy(first.gameObject());
    harness.Step();
    FirstOpenFlag later;
    EXPECT_FALSE(later.isFirstOpen);
    EXPECT_TRUE(analytics.events.empty()) << "the fake was not installed";
}

TEST_F(AnalyticsControllerTest, RemoteUpdatesReachTheRecordAndABadValueIsLogged) {
    auto& controller = MakeAnalytics();
    EXPECT_EQ(controller.Remote().Mode_0_Limit(), 10);
    analytics.remote = {{"mode_0_limit", "30"}, {"inter_end", "4"}};
    analytics.RaiseUpdated();
    EXPECT_EQ(controller.Remote().Mode_0_Limit(), 30);
    EXPECT_EQ(controller.Remote().GameplayToShowInterAd(), 4);

    // A value that does not convert ends the update with a warning: the groups before it apply,
    // the rest keep their earlier values.
    engine::LogCapture log;
    // Here max_wood becomes 9, "1.0" is refused as an int so inter_end keeps its earlier 4, and 40
    // is never applied, leaving mode_0_limit at 30.
    analytics.remote = {{"max_wood", "9"}, {"inter_end", "1.0"}, {"mode_0_limit", "40"}};
    analytics.RaiseUpdated();
    EXPECT_TRUE(log.Contains("Can not cast string to int \n Detail: gameplayToShowInterAd",
                             engine::LogLevel::Warning));
    EXPECT_EQ(controller.Remote().SpawnWoodMax(), 9);
    EXPECT_EQ(controller.Remote().GameplayToShowInterAd(), 4);
    EXPECT_EQ(controller.Remote().Mode_0_Limit(), 30);
    // Compares addresses, not values: with a live controller, callers get its own record and not a
    // copy.
    EXPECT_EQ(&GameAnalyticController::RemoteOrDefaults(), &controller.Remote());
}

TEST_F(AnalyticsControllerTest, AdSwitchesFollowTheRemoteValues) {
    MakeAnalytics();
    // With asyncWithRemote set, the ads switch takes its value from the remote record, which still
    // holds its start value of off at this point.
    auto& max = MakeInitialisedAds([](Kel::Ad::ApplovinMaxController& m) { m.asyncWithRemote = true; });
    auto& banner = Make<Kel::Ad::AdmobController>([](Kel::Ad::AdmobController& c) { c.bannerAdUnit = "cb"; });
    auto& logo = Make<PlayOnLogoAd>({}, "LogoAd");
    EXPECT_FALSE(max.turnOnAd) << "the initialised event applies the start values";

    analytics.remote = {{"turn_on_ads", "true"}, {"focus_ad", "true"}};
    analytics.RaiseUpdated();
    EXPECT_TRUE(max.turnOnAd);
    EXPECT_TRUE(logo.TurnOnAd()) << "the audio logo ads follow the ads switch";
    EXPECT_TRUE(max.focusAd);
    EXPECT_TRUE(banner.isAdOn);
    EXPECT_TRUE(ads.Called("ShowView banner banner"));

    // Both switches are sent as off, yet focusAd must stay true from the update before, because it
    // is only changed while ads are on.
    analytics.remote = {{"turn_on_ads", "false"}, {"focus_ad", "false"}};
    analytics.RaiseUpdated();
    EXPECT_FALSE(max.turnOnAd);
    EXPECT_FALSE(logo.TurnOnAd());
    EXPECT_FALSE(banner.isAdOn);
    EXPECT_TRUE(max.focusAd) << "the focus switch is left alone while ads are off";
}

TEST_F(AnalyticsControllerTest, RemoteValuesViewListsEveryValueAndCloses) {
    auto& controller = MakeAnalytics();
    analytics.remote = {{"tutorial_on", "false"}};
    analytics.RaiseUpdated();
    controller.UnitTest();
    engine::GameObject* view = engine::GameObject::FindWithName("GARemoteUnitTest");
    ASSERT_NE(view, nullptr);
    auto items = view->GetComponentsInChildren<Kel::Analytic::GameAnalyticRemoteTestItem>();
    // The count and the positions below pin the order of the list, so adding or moving a remote
    // value means updating them.
    ASSERT_EQ(items.size(), 68u);
    EXPECT_EQ(items[0]->nameTxt->GetText(), "GameplayToShowInterAd");
    EXPECT_EQ(items[27]->nameTxt->GetText(), "IsTutorial");
    EXPECT_EQ(items[27]->valueTxt->GetText(), "False");
    view->GetComponent<Kel::Analytic::GameAnalyticRemoteTestUI>()->Exit();
    // The view is looked up again only after a frame, which gives its removal time to take effect.
    // It has to be gone, or the check for a missing template would find this old view.
    harness.Step();
    EXPECT_EQ(engine::GameObject::FindWithName("GARemoteUnitTest"), nullptr);

    controller.unitTestTemplate = nullptr;
    controller.UnitTest();
    EXPECT_EQ(engine::GameObject::FindWithName("GARemoteUnitTest"), nullptr)
        << "a missing template opens nothing";
}

TEST(RemoteOrDefaults, WithoutAControllerReadsStartValues) {
    EXPECT_EQ(GameAnalyticController::RemoteOrDefaults().GemPerMis(), 70);
}
