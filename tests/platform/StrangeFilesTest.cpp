// The local services' files when something else lies in their place: a FIFO (or a folder)
// is refused with a clear log line and the defaults hold, without the start ever waiting on it;
// and an analytics file whose last line a killed run cut short.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "engine/base/Log.h"
#include "platform/JsonLinesFile.h"
#include "platform/LocalGameAnalytics.h"
#include "platform/LocalPurchaseStore.h"
#include "platform/ServiceSettings.h"
#include "tests/engine/store/ChildProcess.h"
#include "tests/platform/PlatformTestSupport.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Each loader, run on its file; returns what the game would go on with, for comparison.
struct Loader {
    const char* file;
    std::string (*load)(const fs::path& file);
};

std::string LoadSettings(const fs::path& file) {
    const ServiceSettings s = ServiceSettings::Load(file);
    const ServiceSettings defaults;
    return s.reachabilityHost == defaults.reachabilityHost ? "defaults" : "changed";
}

std::string LoadRemote(const fs::path& file) {
    return std::to_string(LocalGameAnalytics::ReadRemoteValues(file).size()) + " remote values";
}

std::string LoadPurchases(const fs::path& file) {
    platform::testing::ManualQueue queue;
    StoreSimulation sim;
    LocalPurchaseStore store(sim, {}, file, queue.queue);
    return std::to_string(store.UnfinishedPurchases().size()) + " unfinished";
}

std::string AppendAnalytics(const fs::path& file) {
    JsonLinesFile lines(file);
    lines.Append({{"event", "session_start"}});
    return std::to_string(JsonLinesFile::ReadAll(file).size()) + " records";
}

void PrintTo(const Loader& loader, std::ostream* out) {
    *out << loader.file;
}

class NotARegularFile : public ::testing::TestWithParam<Loader> {};

TEST_P(NotARegularFile, IsRefusedWithAClearMessageAndTheDefaultsHold) {
    const Loader& loader = GetParam();
    for (const bool fifo : {true, false}) {
        SCOPED_TRACE(fifo ? "FIFO" : "folder");
        platform::testing::TempFolder folder;
        const fs::path file = folder.path / loader.file;
        if (fifo)
            ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
        else
            fs::create_directory(file);
        // A loader that waits on the FIFO never comes back: the child is killed and the test fails.
        const auto report = store_test::RunInChildWithin(20.0, [&] {
            engine::LogCapture log;
            std::string result = loader.load(file);
            const bool said =
                log.Contains(fifo ? "is a FIFO, not a regular file" : "is a folder", std::nullopt);
            return result + (said ? " | said why" : " | said nothing");
        });
        ASSERT_TRUE(report.has_value()) << loader.file << " held up the start";
        const std::string defaults = std::string(loader.file) == "services.json"        ? "defaults"
                                     : std::string(loader.file) == "remote_config.json" ? "0 remote values"
                                     : std::string(loader.file) == "purchases.json"     ? "0 unfinished"
                                                                                        : "0 records";
        EXPECT_EQ(*report, defaults + " | said why");
    }
}

INSTANTIATE_TEST_SUITE_P(Files, NotARegularFile,
                         ::testing::Values(Loader{"services.json", LoadSettings},
                                           Loader{"remote_config.json", LoadRemote},
                                           Loader{"purchases.json", LoadPurchases},
                                           Loader{"analytics.jsonl", AppendAnalytics}),
                         [](const auto& info) {
                             std::string name = info.param.file;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

// A FIFO left at the purchases file's temporary name does not hold a save: it is replaced.
TEST(PurchasesFile, AFifoAtTheTemporaryNameDoesNotHoldASave) {
    platform::testing::TempFolder folder;
    const fs::path file = folder.path / "purchases.json";
    ASSERT_EQ(::mkfifo((folder.path / "purchases.json.tmp").c_str(), 0644), 0);
    const auto report = store_test::RunInChildWithin(20.0, [&] {
        platform::testing::ManualQueue queue;
        StoreSimulation sim;
        sim.outcomes = {"success"};
        sim.delaySeconds = 0.1;
        const std::vector<StoreProduct> catalogue{
            {"coin_pack_1500", ProductType::Consumable, "1,500 coins", "$0.99", 0.99, "USD", ""}};
        LocalPurchaseStore store(sim, catalogue, file, queue.queue);
        bool answered = false;
        store.Purchase("coin_pack_1500", [&](const PurchaseResult&) { answered = true; });
        queue.RunFor(1.0);
        return std::string(answered && fs::is_regular_file(file) ? "saved" : "not saved");
    });
    ASSERT_TRUE(report.has_value()) << "the FIFO held the save";
    EXPECT_EQ(*report, "saved");
}

// A run killed in the middle of a record leaves its last line without an end; the next run's
// first record goes on a line of its own instead of being glued to it and lost with it.
TEST(AnalyticsFile, ALineCutShortDoesNotSwallowTheNextRunsFirstRecord) {
    platform::testing::TempFolder folder;
    const fs::path path = folder.path / "analytics.jsonl";
    std::ofstream(path, std::ios::binary) << "{\"event\":\"design\",\"id\":\"A\"}\n"
                                          << "{\"event\":\"design\",\"id\":\"B\",\"fie";
    engine::LogCapture log;
    {
        JsonLinesFile file(path);
        file.Append({{"event", "session_start"}, {"id", "C"}});
        file.Append({{"event", "design"}, {"id", "D"}});
    }
    const auto records = JsonLinesFile::ReadAll(path);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0]["id"], "A");
    EXPECT_EQ(records[1]["id"], "C");
    EXPECT_EQ(records[2]["id"], "D");
    EXPECT_EQ(log.Count("Skipping a broken line", engine::LogLevel::Warning), 1);

    // A file that ends cleanly gets no empty line, and a later run adds straight after it.
    JsonLinesFile(path).Append({{"id", "E"}});
    std::ifstream in(path, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(text.find("\n\n"), std::string::npos);
    EXPECT_EQ(JsonLinesFile::ReadAll(path).size(), 4u);
}

}  // namespace
