// An interstitial and a rewarded ad through the ads controller, end to end: the
// local services put the ad panel on the headless screen, the player closes it
// with its close button, and the ad's events land in the event file.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

#include "engine/ui/EventSystem.h"
#include "tests/scenes/SceneScreenshot.h"
#include "tests/scenes/ServiceStack.h"

using Kel::Ad::AdResult;
using Kel::Ad::ApplovinMaxController;
using platform::AdKind;
using servicestack::ServiceStack;

namespace {

constexpr float kShowSeconds = 2.f;  // the rewarded ad's time in kQuickServices

// Ads switched on by the remote values.
const char* kAdsOn = R"({"turn_on_ads": "true"})";

class AdPanelTest : public ::testing::Test {
protected:
    AdPanelTest() : stack(servicestack::kQuickServices, kAdsOn) {}

    ApplovinMaxController& StartedAds() {
        EXPECT_TRUE(stack.LoadEmptyScene());
        // The app analytics answers its dependency check on a thread of its own: that is waited
        // for in real time (game time passes in microseconds here), the rest in game time.
        EXPECT_TRUE(WaitInRealTime([] { return FirebaseAnalyticController::isReady.load(); }))
            << "the app analytics dependency check answered";
        EXPECT_TRUE(stack.h().RunUntil(
            [] {
                auto ads = ApplovinMaxController::Instance();
                return ads && ads->turnOnAd && ads->IsInterstitialAvailable() && ads->IsRewardAdAvailable();
            },
            5.f));
        return *ApplovinMaxController::Instance();
    }

    // Polls until the condition holds, for at most the bound; a loaded machine may take a while
    // to run another thread, but never this long.
    static bool WaitInRealTime(const std::function<bool()>& condition,
                               std::chrono::milliseconds bound = std::chrono::seconds(20)) {
        const auto until = std::chrono::steady_clock::now() + bound;
        while (!condition()) {
            if (std::chrono::steady_clock::now() > until) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // Waits for the panel and returns its close button.
    engine::GameObject* ClosePanelButton() {
        if (!stack.h().RunUntil([&] { return stack.presenter.FullscreenPanel() != nullptr; }, 1.f))
            return nullptr;
        return stack.presenter.FullscreenPanel()->Find("Panel/CloseButton");
    }

    // A real click on the close button: the button must be what the pointer hits.
    void ClickClose(engine::GameObject& button) {
        const engine::Vector2 at = ServiceStack::ScreenCentre(button);
        ASSERT_EQ(engine::EventSystem::RaycastTop(at), &button) << "nothing covers the close button";
        stack.Tap(at);
    }

    ServiceStack stack;
};

}  // namespace

TEST_F(AdPanelTest, InterstitialShowsThePanelAndItsCloseButtonEndsTheAd) {
    ApplovinMaxController& ads = StartedAds();
    std::vector<int> results;
    ads.ShowInterstitial([&](AdResult r) { results.push_back(static_cast<int>(r)); }, "level_end");
    engine::GameObject* close = ClosePanelButton();
    ASSERT_NE(close, nullptr) << "the ad panel with its close button is on screen";
    stack.h().RunFor(0.5f);
    EXPECT_TRUE(results.empty()) << "the ad stays until the player closes it";
    EXPECT_EQ(testutil::CompareWithReference("ad_panel_interstitial", 1080, 1920), "");

    ClickClose(*close);
    ASSERT_TRUE(stack.h().RunUntil([&] { return !results.empty(); }, 1.f));
    EXPECT_EQ(results, std::vector<int>{static_cast<int>(AdResult::Completed)});
    stack.h().Step();
    EXPECT_EQ(stack.presenter.FullscreenPanel(), nullptr);
    EXPECT_TRUE(stack.h().RunUntil([&] { return ads.IsInterstitialAvailable(); }, 2.f)) << "reloaded";

    EXPECT_EQ(stack.Count({{"event", "ad"}, {"action", "Show"}, {"type", "Interstitial"}}), 1u);
    auto watch = stack.Records({{"event", "design"}, {"id", "watch_ad_spent_time"}});
    ASSERT_EQ(watch.size(), 1u);
    EXPECT_EQ(watch[0]["fields"]["ad_unit_id"], "local-inter");
    EXPECT_EQ(watch[0]["fields"]["ad_type"], "INTER");
    EXPECT_EQ(watch[0]["fields"]["placement"], "level_end");
    EXPECT_EQ(watch[0]["fields"]["watch_time"], "1") << "closed about 0.55 s after the show";
    auto impression = stack.Records({{"service", "app_analytics"}, {"event", "ad_impression"}});
    ASSERT_FALSE(impression.empty());
    EXPECT_EQ(impression.back()["parameters"]["ad_format"], "INTER");
    EXPECT_EQ(stack.Count({{"service", "game_analytics"}, {"event", "impression"}, {"format", "INTER"}}), 1u);
}

// The rewarded ad pays only when the player stays for its time: closing early
// runs the closed-without-reward callback instead.
TEST_F(AdPanelTest, RewardedAdClosedByItsButtonRewardsOnlyAfterItsTime) {
    ApplovinMaxController& ads = StartedAds();
    struct Case {
        float stay;
        bool rewarded;
    };
    const Case cases[] = {{0.3f, false}, {kShowSeconds + 0.1f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "closed after " << c.stay << " s");
        ASSERT_TRUE(stack.h().RunUntil([&] { return ads.IsRewardAdAvailable(); }, 2.f));
        const size_t rewardsBefore = stack.Count({{"event", "ad"}, {"action", "RewardReceived"}});
        bool rewarded = false, closedWithout = false, failed = false;
        ads.ShowRewardedAd([&] { rewarded = true; }, [&] { closedWithout = true; }, [&] { failed = true; },
                           "shop");
        engine::GameObject* close = ClosePanelButton();
        ASSERT_NE(close, nullptr);
        if (&c == &cases[0]) {
            EXPECT_EQ(testutil::CompareWithReference("ad_panel_rewarded", 1080, 1920), "");
        }
        stack.h().RunFor(c.stay);
        ClickClose(*close);
        stack.h().RunFor(1.f);  // past the wait for a late reward report

        EXPECT_EQ(stack.presenter.FullscreenPanel(), nullptr);
        EXPECT_EQ(rewarded, c.rewarded);
        EXPECT_EQ(closedWithout, !c.rewarded);
        EXPECT_FALSE(failed);
        EXPECT_EQ(stack.Count({{"event", "ad"}, {"action", "RewardReceived"}}) - rewardsBefore,
                  c.rewarded ? 1u : 0u);
    }
    EXPECT_EQ(stack.Count({{"event", "ad"}, {"action", "Show"}, {"type", "RewardedVideo"}}), 2u);
    EXPECT_EQ(stack.Count({{"event", "design"}, {"id", "watch_ad_spent_time"}}), 2u);
}
