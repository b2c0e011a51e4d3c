#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/Harness.h"
#include "game/services/GameAnalyticController.h"
#include "platform/EngineQueuePump.h"
#include "platform/GameServices.h"
#include "tools/soak/ClassicSoak.h"

namespace {

using Kel::Analytic::RemoteConfig::PropertyEntry;

// The games log every tray; the console stays quiet while they run.
struct QuietConsole {
    QuietConsole() { engine::Log::SetConsoleEnabled(false); }
    ~QuietConsole() { engine::Log::SetConsoleEnabled(true); }
};

// A data folder of this test's own, holding the given remote values.
struct DataFolder {
    explicit DataFolder(const std::string& remoteConfig) {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        path = std::filesystem::temp_directory_path() /
               ("tessera-soak-test-" + std::string(test->name()) + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
        if (!remoteConfig.empty()) std::ofstream(path / "remote_config.json") << remoteConfig;
    }
    ~DataFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

std::string HostileRemoteConfig(const std::string& file) {
    std::ifstream in(std::filesystem::path(TESSERA_SOURCE_DIR) / "tools/soak" / file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The remote values the game itself starts on from the folder: its services built by the
// game's own code, its project objects, a few seconds for the remote values to arrive.
std::vector<PropertyEntry> GameRemoteValues(const std::filesystem::path& folder) {
    platform::MainThreadQueue queue;
    platform::GameServices services(folder, false, queue);
    std::vector<PropertyEntry> values;
    {
        engine::Harness h(1080, 1920);
        const engine::EventToken pump = platform::PumpWithEngine(h.engine(), queue);
        soak::PrepareWorld(h);
        h.engine().RegisterScene("Empty", [](engine::Scene&) {});
        EXPECT_TRUE(h.LoadScene("Empty"));
        h.RunFor(2.f);
        values = Kel::Analytic::GameAnalyticController::RemoteOrDefaults().UnitTest();
        h.engine().onFrameStart.Unsubscribe(pump);
    }
    return values;
}

std::map<std::string, std::string> ByName(const std::vector<PropertyEntry>& entries) {
    std::map<std::string, std::string> map;
    for (const auto& e : entries) map[e.name] = e.value;
    return map;
}

}  // namespace

// Classic games through the real gameplay scene, each to its fail popup and on through the
// popup's play-again button.
TEST(ClassicSoak, PlaysClassicGamesToTheirEnd) {
    QuietConsole quiet;
    soak::Options options;
    options.games = 3;
    options.seed = 11;
    soak::ClassicSoak run(options);
    const soak::Summary summary = run.Run();

    EXPECT_EQ(summary.games, 3);
    EXPECT_EQ(summary.lost, 3);
    EXPECT_EQ(summary.stuck, 0) << (run.StuckReports().empty() ? "" : run.StuckReports().front());
    EXPECT_EQ(summary.exceptions, 0) << run.FirstFailure();
    EXPECT_GT(summary.moves, 3 * 5);
    EXPECT_GT(summary.meanScore, 0.0);
}

TEST(ClassicSoak, TheSameSeedPlaysTheSameGames) {
    QuietConsole quiet;
    soak::Options options;
    options.games = 2;
    options.seed = 5;
    const soak::Summary a = soak::ClassicSoak(options).Run();
    const soak::Summary b = soak::ClassicSoak(options).Run();
    EXPECT_EQ(a.Line(), b.Line());
}

// The soak plays on what the data folder says, exactly as the game reads it: without a file
// every key has its default (not the record's start values), and a file's values arrive.
TEST(ClassicSoak, PlaysOnTheRemoteValuesTheGameGetsFromTheSameFolder) {
    QuietConsole quiet;
    struct Case {
        const char* name;
        std::string remote;
        std::map<std::string, std::string> expected;
    };
    const Case cases[] = {
        {"no file", "", {{"WillSpawnGem", "0"}, {"IsAutoSpawnField", "False"}, {"GemPerClass", "50"}}},
        {"a file",
         R"({"will_spawn": "1", "per_class": "65", "inter_end": "3"})",
         {{"WillSpawnGem", "1"}, {"GemPerClass", "65"}, {"GameplayToShowInterAd", "3"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataFolder folder(c.remote);
        soak::Options options;
        options.games = 1;
        options.seed = 3;
        options.dataDir = folder.path.string();
        soak::ClassicSoak run(options);
        const soak::Summary summary = run.Run();
        EXPECT_TRUE(summary.ok()) << summary.Line() << " " << run.FirstFailure();

        const auto soakValues = run.RemoteValues();
        EXPECT_EQ(soakValues, GameRemoteValues(folder.path));
        const auto values = ByName(soakValues);
        for (const auto& [name, value] : c.expected) EXPECT_EQ(values.at(name), value) << name;
        EXPECT_TRUE(std::filesystem::exists(folder.path / "services.json"))
            << "a first start gets the example";
    }
}

// Hostile remote values, played as the game reads them. Numbers far out of their ranges (huge,
// negative, zero) convert, so they really reach the game, which must still end every game. Values
// that do not convert end that update with its log line, as every update does: the groups before
// the bad one apply, the rest keep their earlier values, and the games go on to their ends.
TEST(ClassicSoak, HostileRemoteValuesArePlayedToTheEndOfEveryGame) {
    QuietConsole quiet;
    struct Case {
        const char* file;
        std::map<std::string, std::string> applied;  // values that must have reached the game
        const char* logLine;                         // a warning or error the update must log
    };
    const Case cases[] = {
        {"hostile_remote_config.json",
         {{"IsAdOn", "True"}, {"WillSpawnGem", "-1"}, {"GemPerClass", "2147483647"}, {"SpawnWoodMax", "-4"}},
         nullptr},
        {"hostile_remote_config_garbage.json", {}, "Can not cast string to"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        engine::LogCapture log;
        DataFolder folder(HostileRemoteConfig(c.file));
        soak::Options options;
        options.games = 3;
        options.seed = 9;
        options.dataDir = folder.path.string();
        soak::ClassicSoak run(options);
        const soak::Summary summary = run.Run();
        EXPECT_EQ(summary.games, 3);
        EXPECT_EQ(summary.stuck, 0) << (run.StuckReports().empty() ? "" : run.StuckReports().front());
        EXPECT_EQ(summary.exceptions, 0) << run.FirstFailure();

        const auto values = ByName(run.RemoteValues());
        for (const auto& [name, value] : c.applied) EXPECT_EQ(values.at(name), value) << name;
        if (c.logLine) {
            EXPECT_TRUE(log.Contains(c.logLine)) << c.logLine;
        }
    }
}
