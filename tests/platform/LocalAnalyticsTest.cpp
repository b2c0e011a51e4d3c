/*
 * Checks the local analytics services: events written as JSON lines, settings read from a file,
 * and answers that arrive later or on another thread. The game, app and attribution services
 * append to one file they share, and the service field tells their lines apart. Remote settings
 * can be read as soon as Initialize returns, while the ready flag and the notification wait for a
 * later frame of the queue. Tests that do not look at events pass a null file.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/base/Log.h"
#include "platform/LocalAppAnalytics.h"
#include "platform/LocalAttribution.h"
#include "platform/LocalGameAnalytics.h"
#include "tests/platform/PlatformTestSupport.h"

using namespace platform;
using platform::testing::ManualQueue;
using platform::testing::TempFolder;

TEST(LocalAnalytics, EveryServiceAppendsOneJsonLinePerEventToTheSharedFile) {
    TempFolder folder;
    ManualQueue q;
    auto file = std::make_shared<JsonLinesFile>(folder.path / "analytics.jsonl");
    LocalGameAnalytics game(file, folder.path / "remote_config.json", q.queue);
    LocalAppAnalytics app(file);
    LocalAttribution attribution(file);

    game.NewDesignEvent("LEVEL_LENGTH", {{"LEVEL_LENGTH", 42}, {"LEVEL", 7}});
    game.NewProgressionEvent(GAProgressionStatus::Fail, {"type_mode", "level_7"}, 120);
    game.NewResourceEvent(GAResourceFlow::Sink, "COIN", 100.f, "ItemRotate", "LevelMode");
    app.LogEvent("WATCH_5_ADS", nullptr);
    attribution.TrackEvent("EASY_10", nullptr);
    attribution.TrackAdRevenue({"AppLovinMax", "USD", 0.5, {{"ad_unit_id", "u"}}});

    auto lines = JsonLinesFile::ReadAll(file->Path());
    // Six calls must give six lines. They are read while the services still hold the file, so each
    // line has to be written out without waiting for the file to close. The indexes below depend
    // on this count.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0]["service"], "game_analytics");
    EXPECT_EQ(lines[0]["id"], "LEVEL_LENGTH");
    // Comparing the dumped text also checks the order of the keys. A map sorted by name would put
    // LEVEL before LEVEL_LENGTH.
    EXPECT_EQ(lines[0]["fields"].dump(), R"({"LEVEL_LENGTH":42,"LEVEL":7})");
    EXPECT_EQ(lines[1]["levels"].dump(), R"(["type_mode","level_7"])");
    EXPECT_EQ(lines[1]["score"], 120);
    EXPECT_EQ(lines[2]["flow"], "Sink");
    EXPECT_EQ(lines[3]["service"], "app_analytics");
    EXPECT_EQ(lines[3]["event"], "WATCH_5_ADS");
    EXPECT_EQ(lines[4]["service"], "attribution");
    EXPECT_EQ(lines[5]["adPlatform"], "AppLovinMax");
    // The time differs from run to run, so only its type is checked.
    EXPECT_TRUE(lines[5]["time"].is_number());
}

TEST(LocalAnalytics, RemoteValuesComeFromTheFileAsText) {
    struct Case {
        const char* file;
        const char* key;
        const char* expected;
        const char* logged;
    };
    // Texts, numbers and booleans all come back as text, and "1,5" keeps its comma because nothing
    // converts it. A list or a broken file gives the fallback and a log message. A null file means
    // none is written, and a null logged skips the log check.
    const Case cases[] = {
        {R"({"inter_end": "3"})", "inter_end", "3", nullptr},
        {R"({"inter_end": 3})", "inter_end", "3", nullptr},
        {R"({"turn_on_ads": true})", "turn_on_ads", "true", nullptr},
        {R"({"exp_ratio": "1,5"})", "exp_ratio", "1,5", nullptr},
        {R"({"inter_end": [3]})", "inter_end", "fallback", "is not a text"},
        {R"({"inter_end": )", "inter_end", "fallback", "not a JSON object"},
        {R"(["inter_end"])", "inter_end", "fallback", "not a JSON object"},
        {nullptr, "inter_end", "fallback", nullptr},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        if (c.file) folder.Write("remote_config.json", c.file);
        ManualQueue q;
        // The capture starts before the service exists, so messages from its construction and from
        // Initialize are both caught.
        engine::LogCapture log;
        LocalGameAnalytics game(nullptr, folder.path / "remote_config.json", q.queue);
        game.Initialize();
        EXPECT_EQ(game.GetRemoteConfigsValueAsString(c.key, "fallback"), c.expected)
            << (c.file ? c.file : "none");
        if (c.logged) {
            EXPECT_TRUE(log.Contains(c.logged)) << c.file;
        }
    }
}

TEST(LocalAnalytics, UpdatedNotificationComesInALaterFrameAndSurvivesAThrowingHandler) {
    TempFolder folder;
    ManualQueue q;
    engine::LogCapture log;
    LocalGameAnalytics game(nullptr, folder.path / "remote_config.json", q.queue);
    int calls = 0;
    // The throwing handler is registered first. If its exception stopped the round, the second
    // handler would not run and calls would stay at 0.
    game.SubscribeRemoteConfigsUpdated([] { throw std::runtime_error("Can not cast string to int"); });
    game.SubscribeRemoteConfigsUpdated([&] { ++calls; });
    game.Initialize();
    EXPECT_FALSE(game.IsRemoteConfigsReady());
    EXPECT_EQ(calls, 0);
    q.Frame();
    EXPECT_TRUE(game.IsRemoteConfigsReady());
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(log.Contains("Can not cast string to int", engine::LogLevel::Error));
}

TEST(LocalAnalytics, DependencyCheckAnswersOnAnotherThread) {
    // The worker thread writes all three variables. The two plain ones are read only after the
    // block, whose end joins the worker, so the writes are finished by then.
    std::atomic<bool> answered{false};
    std::thread::id answerThread;
    // Starts at a value other than the expected one, so a check that never answers cannot pass by
    // accident.
    DependencyStatus status = DependencyStatus::UnavailableOther;
    {
        LocalAppAnalytics app(nullptr, DependencyStatus::Available);
        app.CheckAndFixDependenciesAsync([&](DependencyStatus s) {
            status = s;
            answerThread = std::this_thread::get_id();
            answered = true;
        });
    }  // joins the worker
    EXPECT_TRUE(answered);
    EXPECT_EQ(status, DependencyStatus::Available);
    // A default thread id also differs from the current one, so this means something only together
    // with the answered check above.
    EXPECT_NE(answerThread, std::this_thread::get_id());
    EXPECT_EQ(DependencyStatusFromName("UnavailableMissing"), DependencyStatus::UnavailableMissing);
    // An unknown name must not pass as Available, so it falls back to UnavailableOther.
    EXPECT_EQ(DependencyStatusFromName("nonsense"), DependencyStatus::UnavailableOther);
}
