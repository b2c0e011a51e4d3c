// The ads and analytics controllers over the local stand-in services, as the
// game runs them on this machine.
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/Harness.h"
#include "game/services/ApplovinMaxController.h"
#include "game/services/GameAnalyticController.h"
#include "game/services/Inform.h"
#include "platform/EngineQueuePump.h"
#include "platform/Services.h"

using Kel::Ad::AdResult;
using Kel::Ad::ApplovinMaxController;

namespace {

// Runs the real controllers against file-backed local services in a temporary folder. The services
// read their settings from that folder and post to the queue, and the pump ties the queue to the
// engine's frames, so answers arrive only while the harness is running.
class LocalStackTest : public ::testing::Test {
protected:
    LocalStackTest() {
        // The process id keeps test processes running at the same time out of each other's
        // folders. The folder is still cleared first, since ids are reused and an earlier run may
        // have left files behind.
        folder = std::filesystem::temp_directory_path() / ("tessera-local-stack-test-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before the services are created below.
        std::ofstream(folder / "services.json") << R"({
            "adMediation": {"interstitialAdUnitId": "local-inter", "rewardAdUnitId": "local-reward"},
            "simulation": {"default": {"loadDelay": 0.3, "showSeconds": 1.5}}
        })";
        std::ofstream(folder / "remote_config.json") << R"({"turn_on_ads": "true", "inter_end": "3"})";
        ApplovinMaxController::ResetForTests();
        local = std::make_unique<platform::LocalServices>(folder, queue);
        // Installed before any test makes a controller, so the controllers find the local services
        // and not whatever was current before.
        scoped = std::make_unique<platform::ScopedServices>(local->View());
        harness = std::make_unique<engine::Harness>();
        pump = platform::PumpWithEngine(harness->engine(), queue);
    }
    ~LocalStackTest() override {
        // Taken down in reverse order: the pump is removed while the engine still exists, the
        // controllers go with the harness while their services are alive, and the installed view
        // is withdrawn before the services behind it are destroyed.
        harness->engine().onFrameStart.Unsubscribe(pump);
        harness.reset();
        scoped.reset();
        local.reset();
        ApplovinMaxController::ResetForTests();
        std::filesystem::remove_all(folder);
    }

    template <class T>
    T& Make(const char* name) {
        return engine::GameObject::Create(name).AddComponent<T>();
    }

    std::filesystem::path folder;
    // Declared before the services that hold on to it, so it is destroyed after them.
    platform::MainThreadQueue queue;
    std::unique_ptr<platform::LocalServices> local;
    std::unique_ptr<platform::ScopedServices> scoped;
    std::unique_ptr<engine::Harness> harness;
    engine::EventToken pump = 0;
};

}  // namespace

TEST_F(LocalStackTest, RemoteValuesSwitchAdsOnAndAnInterstitialPlaysToItsEnd) {
    auto& analytics = Make<Kel::Analytic::GameAnalyticController>("Analytics");
    auto& ads = Make<ApplovinMaxController>("Ads");
    // The time limits are generous: a load is set to 0.3 seconds and a show to 1.5, so a timeout
    // means a step never happened.
    ASSERT_TRUE(harness->RunUntil([&] { return ads.IsInterstitialAvailable(); }, 5.f));
    EXPECT_EQ(analytics.Remote().GameplayToShowInterAd(), 3);
    EXPECT_TRUE(ads.turnOnAd) << "remote \"turn_on_ads\" switched the ads on";

    std::vector<int> results;
    // The results are stored as ints, which the test framework can print, and in a vector, so a
    // repeated callback would show.
    ads.ShowInterstitialWithScreenText([&](AdResult r) { results.push_back(static_cast<int>(r)); }, "pause");
    ASSERT_TRUE(harness->RunUntil([&] { return !results.empty(); }, 10.f));
    EXPECT_EQ(results, std::vector<int>{1});
    EXPECT_FALSE(ads.inform->gobjCover->activeSelf());
    EXPECT_TRUE(harness->RunUntil([&] { return ads.IsInterstitialAvailable(); }, 5.f))
        << "reloaded after closing";

    bool rewarded = false;
    ads.ShowRewardedAd([&] { rewarded = true; }, {}, {}, "shop");
    EXPECT_TRUE(harness->RunUntil([&] { return rewarded; }, 5.f));

    const auto lines = platform::JsonLinesFile::ReadAll(local->AnalyticsFile());
    int designs = 0;
    // A line without an event field counts as an empty name and is skipped instead of throwing.
    for (const auto& line : lines) designs += line.value("event", "") == "design" ? 1 : 0;
    // A lower bound, because the number of events depends on how long the ads above ran.
    EXPECT_GE(designs, 3) << "first-open and watch time events were written";
}
