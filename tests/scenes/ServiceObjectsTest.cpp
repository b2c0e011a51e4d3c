// The service objects of the project context, started over the local services
// the way the running game starts them.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "game/services/AdmobController.h"
#include "game/services/GameAnalyticController.h"
#include "game/services/Inform.h"
#include "game/services/Tracking.h"
#include "tests/scenes/ServiceStack.h"

using Kel::Ad::AdmobController;
using Kel::Ad::AdResult;
using Kel::Ad::ApplovinMaxController;
using Kel::Analytic::GameAnalyticController;
using platform::AdKind;
using servicestack::ServiceStack;

namespace {

// Polled by RunUntil, possibly before the controller is up, so the pointer is tested before it is
// used. It asks about the interstitial alone; a test that needs the banner has to add its own
// condition.
bool AdsReady() {
    auto ads = ApplovinMaxController::Instance();
    return ApplovinMaxController::IsInitialized() && ads && ads->IsInterstitialAvailable();
}

}  // namespace

TEST(ServiceObjects, StartEveryServiceFromTheDataFolder) {
    // Numbers and switches are given as JSON strings here, and the last key ends in a space.
    // Trimming that space would feed a different key to the Restart_1 check below.
    ServiceStack stack(servicestack::kQuickServices,
                       R"({"turn_on_ads": "true", "focus_ad": "true", "inter_end": "4", "restart_1 ": "3"})");
    ASSERT_TRUE(stack.LoadEmptyScene());
    // The 5 seconds are an upper bound, not a fixed wait: the quick settings use an initDelay of
    // 0.2 and a loadDelay of 0.3, so RunUntil normally stops far earlier.
    ASSERT_TRUE(stack.h().RunUntil([&] { return AdsReady() && stack.presenter.AdView(AdKind::Banner); }, 5.f))
        << "the ads came up and the remote values put the banner on screen";
    stack.h().RunFor(1.f);  // the first-open step runs half a second after start

    auto analytics = GameAnalyticController::Instance();
    auto ads = ApplovinMaxController::Instance();
    auto collapsible = AdmobController::Instance();
    // Asserted rather than expected, because the checks below dereference these instances.
    ASSERT_TRUE(analytics && ads && collapsible && FirebaseAnalyticController::Instance() &&
                Tracking::Instance());

    // Remote values from remote_config.json, and the ad switches they carry.
    EXPECT_EQ(analytics->Remote().GameplayToShowInterAd(), 4);
    EXPECT_EQ(analytics->Remote().Restart_1(), 3);
    EXPECT_EQ(analytics->Remote().NumToShowReview(), 5) << "a key the file lacks takes its default";
    EXPECT_TRUE(ads->turnOnAd);
    EXPECT_TRUE(ads->focusAd);
    EXPECT_TRUE(collapsible->isAdOn);
    EXPECT_EQ(collapsible->bannerView, nullptr) << "ads on: the main banner replaces the collapsible one";

    // Settings from services.json; consent asked; the notice made from its template.
    EXPECT_EQ(ads->interstitialAdUnitId, "local-inter");
    EXPECT_EQ(collapsible->bannerAdUnit, "local-collapsible");
    EXPECT_NE(ads->consentRequester, nullptr);
    ASSERT_TRUE(ads->inform);
    EXPECT_EQ(ads->inform->gameObject().name(), "[InformMax]");
    EXPECT_TRUE(ads->inform->gobjBanner->activeSelf());
    EXPECT_FALSE(ads->inform->gobjCover->activeSelf());

    // What reached the event file.
    EXPECT_EQ(
        stack.Count({{"service", "game_analytics"}, {"event", "session_start"}, {"manualSessions", false}}),
        1u);
    // Records compares top-level members only, so the nested "fields" object is checked
    // separately. The size is asserted first because indexing an empty result would be invalid.
    auto firstOpen = stack.Records({{"event", "design"}, {"id", "is_first_open"}});
    ASSERT_EQ(firstOpen.size(), 1u);
    EXPECT_EQ(firstOpen[0]["fields"]["is_first_open"], "true");
    auto resolution = stack.Records({{"event", "design"}, {"id", "device_resolution"}});
    ASSERT_EQ(resolution.size(), 1u);
    // Follows the 1080 by 1920 harness that ServiceStack creates; changing that size changes this
    // text.
    EXPECT_EQ(resolution[0]["fields"]["resolution"], "1080x1920");
    EXPECT_GE(stack.Count({{"event", "ad"}, {"action", "Loaded"}, {"type", "Interstitial"}}), 1u);
    EXPECT_GE(stack.Count({{"service", "attribution"}, {"event", "loaded_latency"}}), 3u)
        << "interstitial, rewarded and banner (at least) reported their load latency";
    auto bannerRevenue = stack.Records({{"service", "attribution"}, {"event", "ad_revenue"}});
    ASSERT_FALSE(bannerRevenue.empty()) << "the shown banner paid";
    EXPECT_EQ(bannerRevenue[0]["adPlatform"], "AppLovinMax");
    EXPECT_EQ(bannerRevenue[0]["parameters"]["ad_type"], "BANNER");
}

// Covers two ways of getting duplicates: loading another scene, and building the service objects a
// second time by hand. The project context is built on the first load only, so the second load
// alone would not create a competing set.
TEST(ServiceObjects, SurviveSceneLoadsAndAreNotDuplicated) {
    ServiceStack stack;
    ASSERT_TRUE(stack.LoadEmptyScene());
    ASSERT_TRUE(stack.h().RunUntil(AdsReady, 5.f));
    // Kept only to compare addresses and never dereferenced, so the check needs no assumption that
    // the object survived.
    engine::GameObject* before = &ApplovinMaxController::Instance()->gameObject();
    // Counted once the ads are ready, so the baseline already includes what the services created
    // while starting.
    const size_t objects = stack.h().engine().objectCount();

    ASSERT_TRUE(stack.LoadEmptyScene());
    scenes::BuildServiceObjects();  // a second set, as if a scene built it again
    // The copies get half a second of frames to remove themselves before the objects are counted.
    stack.h().RunFor(0.5f);

    ASSERT_TRUE(ApplovinMaxController::Instance());
    EXPECT_EQ(&ApplovinMaxController::Instance()->gameObject(), before);
    EXPECT_TRUE(ApplovinMaxController::IsInitialized());
    EXPECT_EQ(stack.h().engine().objectCount(), objects) << "the copies destroyed themselves";
    EXPECT_EQ(engine::FindObjectsOfType<Kel::Ad::Utils::Inform>().size(), 1u) << "one notice";
}

// Remote values are outside input: a missing, broken or wrong file leaves the
// ads off (their safe default) and the game running.
TEST(ServiceObjects, RemoteValuesDecideWhetherAdsComeOn) {
    // One remote configuration and its expected outcome. An empty remote means no file is written
    // at all, and a null logged means no message is checked for that case.
    struct Case {
        const char* name;
        std::optional<std::string> remote;
        bool adsOn;
        const char* logged;
    };
    // The last case shows that one bad value keeps everything off: turn_on_ads is a valid "true",
    // but "1.0" fails the conversion to int for inter_end, and the ads are still expected to be
    // off.
    const Case cases[] = {
        {"switched on", R"({"turn_on_ads": "true"})", true, nullptr},
        {"no file", std::nullopt, false, nullptr},
        {"not JSON", R"({"turn_on_ads": tru)", false, "not a JSON object"},
        {"a value that does not convert", R"({"turn_on_ads": "true", "inter_end": "1.0"})", false,
         "Can not cast string to int \n Detail: gameplayToShowInterAd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Created before the stack so that it is already capturing when the services start and
        // read the remote values.
        engine::LogCapture log;
        // The data folder is named after the test and the process id, which are the same for every
        // case. The previous stack therefore has to be destroyed, as the loop scope ensures,
        // before the next one fills that folder.
        ServiceStack stack(servicestack::kQuickServices, c.remote);
        ASSERT_TRUE(stack.LoadEmptyScene());
        ASSERT_TRUE(stack.h().RunUntil(AdsReady, 5.f)) << "the units load whatever the remote values";
        // AdsReady says nothing about remote values or the banner, so this extra second gives both
        // time to take effect before the switches are read.
        stack.h().RunFor(1.f);
        auto ads = ApplovinMaxController::Instance();

        EXPECT_EQ(ads->turnOnAd, c.adsOn);
        EXPECT_EQ(stack.presenter.AdView(AdKind::Banner) != nullptr, c.adsOn);
        EXPECT_EQ(AdmobController::Instance()->isAdOn, c.adsOn);
        if (c.logged) {
            EXPECT_TRUE(log.Contains(c.logged));
        }
        if (!c.adsOn) {
            // Stays empty if the callback is not called, and an empty optional equals no result.
            // No frame is stepped between the call and the check, so the refusal has to arrive
            // during ShowInterstitial itself.
            std::optional<int> answer;
            ads->ShowInterstitial([&](AdResult r) { answer = static_cast<int>(r); }, "end");
            EXPECT_EQ(answer, static_cast<int>(AdResult::SetTurnOnAdFalse));
            EXPECT_EQ(stack.presenter.FullscreenPanel(), nullptr);
        }
    }
}
