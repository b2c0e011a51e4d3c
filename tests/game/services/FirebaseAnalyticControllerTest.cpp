/*
 * Checks which analytics events reach the app service before and after its dependency check is
 * answered, and the exact parameters they carry. The controller keeps its readiness in static
 * state shared by its static Tracking calls, so tests either answer the check through the fake or
 * set the flag by hand.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "game/services/FirebaseAnalyticController.h"
#include "tests/game/services/ServicesFixture.h"

namespace {

class AppAnalyticsTest : public services_test::ServicesFixture {};

// Sends four events in a fixed order, which the expected name lists rely on. The count 10 becomes
// part of a name, giving WATCH_10_ADS.
void SendEveryKind() {
    FirebaseAnalyticController::TrackingLevelStart("3", "LevelMode");
    FirebaseAnalyticController::TrackingWatchAds(10);
    FirebaseAnalyticController::TrackingIAPLite();
    FirebaseAnalyticController::TrackingMissionEnd("m1");
}

}  // namespace

TEST_F(AppAnalyticsTest, EventsWaitForTheDependencyAnswer) {
    struct Case {
        platform::DependencyStatus answer;
        bool ready;
        std::vector<std::string> sent;
        // Null skips the log check for the case that succeeds.
        const char* logged;
    };
    const Case cases[] = {
        {platform::DependencyStatus::Available,
         true,
         {"level_start", "WATCH_10_ADS", "iap_sdk", "mission_success"},
         nullptr},
        {platform::DependencyStatus::UnavailableMissing,
         false,
         {"iap_sdk"},
         "can not fix dependency with status: UnavailableMissing"},
    };
    for (const Case& c : cases) {
        // The set-up runs once per launch, so without this reset the second case would queue no
        // check and fail the size assertion below.
        FirebaseAnalyticController::ResetForTests();
        app.events.clear();
        engine::LogCapture log;
        auto& controller = Make<FirebaseAnalyticController>();
        ASSERT_EQ(app.pendingChecks.size(), 1u);
        SendEveryKind();
        EXPECT_EQ(app.Names(), std::vector<std::string>{"iap_sdk"})
            << "only the plain purchase goes out before";
        // Drops the purchase sent before the answer, so the next comparison sees only what goes
        // out afterwards.
        app.events.clear();
        app.AnswerCheck(c.answer);
        harness.Step();
        EXPECT_EQ(FirebaseAnalyticController::isReady.load(), c.ready);
        SendEveryKind();
        EXPECT_EQ(app.Names(), c.sent);
        if (c.logged) {
            EXPECT_TRUE(log.Contains(c.logged, engine::LogLevel::Error));
        }
        engine::Destroy(controller.gameObject());
        harness.Step();
    }
}

TEST_F(AppAnalyticsTest, TheSetUpRunsOncePerLaunch) {
    Make<FirebaseAnalyticController>();
    app.AnswerCheck(platform::DependencyStatus::Available);
    Make<FirebaseAnalyticController>({}, "Duplicate");
    EXPECT_TRUE(app.pendingChecks.empty());
}

TEST_F(AppAnalyticsTest, EventParametersInOrder) {
    // Opens the gate directly, since no controller exists here to ask for the check.
    FirebaseAnalyticController::isReady = true;
    FirebaseAnalyticController::TrackingLevelEnd("12", "LevelMode", "true");
    FirebaseAnalyticController::TrackingIAP("5", "DailyMode", "0.99", "USD");
    ASSERT_EQ(app.events.size(), 2u);
    // Comparing the dumped text makes the order of the keys count as well as their values.
    EXPECT_EQ(app.events[0]["parameters"].dump(),
              R"({"level_name":"12","level_mode":"LevelMode","success":"true"})");
    EXPECT_EQ(
        app.events[1].dump(),
        R"({"event":"iap_sdk","parameters":{"level":"5","level_mode":"DailyMode","value":"0.99","currency":"USD"}})");
}
