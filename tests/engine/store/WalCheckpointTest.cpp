#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/base/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/SqliteKeyValueStore.h"
#include "tests/engine/store/StoreTestFiles.h"

namespace fs = std::filesystem;
using engine::SqliteKeyValueStore;
using engine::WalCheckpointer;
using store_test::Beside;
using store_test::TempDir;
using store_test::ValueInMainFile;

namespace {

constexpr auto kPatience = std::chrono::seconds(30);

// Waits in real time, with a bound, for the checkpointer's thread.
template <typename Pred>
bool WaitFor(Pred done) {
    const auto until = std::chrono::steady_clock::now() + kPatience;
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

WalCheckpointer::Options ByHandOnly() {
    WalCheckpointer::Options o;
    o.background = false;
    return o;
}

}  // namespace

// SQLite's own rule folds the log in from inside the write once it passes 1,000 pages, which
// stalls that write for milliseconds. Below its own far longer limit, the writer leaves every page
// to the checkpointer.
TEST(WalCheckpoint, TheWriterNeverFoldsTheLogIn) {
    TempDir dir;
    const fs::path file = dir.path() / "prefs.db";
    auto store = SqliteKeyValueStore::Open(file, ByHandOnly());
    ASSERT_NE(store, nullptr);
    ASSERT_NE(store->Checkpointer(), nullptr);
    constexpr int kWrites = 1500;
    static_assert(kWrites < WalCheckpointer::Options{}.catchUpPages);
    for (int i = 1; i <= kWrites; ++i) ASSERT_TRUE(store->SetInt("COIN", i));

    // Each write adds one page to the log; none of them went into the main file.
    EXPECT_GT(fs::file_size(Beside(file, "-wal")), 1200u * (1024 + 24));
    EXPECT_EQ(ValueInMainFile(file, "COIN"), std::nullopt);
    EXPECT_EQ(store->Checkpointer()->Completed(), 0);

    // Flush, at pause and quit, folds everything in and empties the log.
    EXPECT_TRUE(store->Flush());
    EXPECT_EQ(ValueInMainFile(file, "COIN"), std::to_string(kWrites));
    EXPECT_EQ(fs::file_size(Beside(file, "-wal")), 0u);
    EXPECT_EQ(store->Checkpointer()->Completed(), 1);
    EXPECT_EQ(store->GetInt("COIN"), kWrites);
}

// Writes that never pause leave the thread no moment to checkpoint in. Past its catch-up length the
// writer folds the log in itself, so the log starts over instead of growing without end.
TEST(WalCheckpoint, WritesThatNeverPauseKeepTheLogBounded) {
    TempDir dir;
    const fs::path file = dir.path() / "prefs.db";
    WalCheckpointer::Options options = ByHandOnly();
    options.catchUpPages = 64;
    auto store = SqliteKeyValueStore::Open(file, options);
    ASSERT_NE(store, nullptr);
    constexpr int kWrites = 1000;
    for (int i = 1; i <= kWrites; ++i) ASSERT_TRUE(store->SetInt("COIN", i));

    // One page a write: without the catch-up the log would hold a thousand.
    EXPECT_LT(fs::file_size(Beside(file, "-wal")), 80u * (1024 + 24));
    EXPECT_GE(store->Checkpointer()->Completed(), kWrites / 64 - 1);
    const auto folded = ValueInMainFile(file, "COIN");
    ASSERT_TRUE(folded.has_value());
    EXPECT_GT(std::stoi(*folded), kWrites - 80);
    EXPECT_EQ(store->GetInt("COIN"), kWrites);
}

// A checkpoint beside the writes slows them down, so a due one waits for a pause in the writes.
TEST(WalCheckpoint, ADueCheckpointWaitsForAPauseInTheWrites) {
    TempDir dir;
    const fs::path file = dir.path() / "prefs.db";
    WalCheckpointer::Options options;
    options.pages = 1;  // due after every write
    options.interval = std::chrono::hours(1);
    options.quiet = std::chrono::seconds(2);
    auto store = SqliteKeyValueStore::Open(file, options);
    ASSERT_NE(store, nullptr);
    WalCheckpointer* checkpointer = store->Checkpointer();
    for (int i = 1; i <= 30; ++i) {
        ASSERT_TRUE(store->SetInt("COIN", i));
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const auto lastWrite = std::chrono::steady_clock::now();
    EXPECT_EQ(checkpointer->Completed(), 0);
    ASSERT_TRUE(WaitFor([&] { return checkpointer->Completed() >= 1; }));
    EXPECT_GE(std::chrono::steady_clock::now() - lastWrite, options.quiet - std::chrono::milliseconds(100));
    ASSERT_TRUE(WaitFor([&] { return ValueInMainFile(file, "COIN") == "30"; }));
}

struct TriggerCase {
    const char* name;
    int pages;
    std::chrono::milliseconds interval;
    int writes;
};

class WalCheckpointTrigger : public ::testing::TestWithParam<TriggerCase> {};

// The thread checkpoints by itself, once the log passes its page limit or after its interval.
TEST_P(WalCheckpointTrigger, FoldsTheLogInWithoutTheWriter) {
    const TriggerCase& c = GetParam();
    TempDir dir;
    const fs::path file = dir.path() / "prefs.db";
    WalCheckpointer::Options options;
    options.pages = c.pages;
    options.interval = c.interval;
    auto store = SqliteKeyValueStore::Open(file, options);
    ASSERT_NE(store, nullptr);
    WalCheckpointer* checkpointer = store->Checkpointer();
    ASSERT_NE(checkpointer, nullptr);
    for (int i = 1; i <= c.writes; ++i) ASSERT_TRUE(store->SetInt("K" + std::to_string(i % 8), i));
    const std::string last = "K" + std::to_string(c.writes % 8);

    // The main file is read while the thread may still be writing it; a torn read just tries again.
    // The timer folds in the whole log once the writes stop; the page limit only what had grown
    // past it (the writes after the last full batch stay in the log until the next trigger).
    const bool byTimer = c.interval < std::chrono::hours(1);
    ASSERT_TRUE(WaitFor([&] {
        if (checkpointer->Completed() < 1) return false;
        return byTimer ? ValueInMainFile(file, last) == std::to_string(c.writes)
                       : ValueInMainFile(file, "K1").has_value();
    })) << "checkpoints: "
        << checkpointer->Completed();
    EXPECT_EQ(store->GetInt(last), c.writes);
}

INSTANTIATE_TEST_SUITE_P(Cases, WalCheckpointTrigger,
                         ::testing::Values(TriggerCase{"PageLimit", 64, std::chrono::hours(1), 200},
                                           TriggerCase{"Interval", 1'000'000, std::chrono::milliseconds(20),
                                                       5}),
                         [](const auto& info) { return std::string(info.param.name); });

// Writes race the thread's checkpoints; closing stops the thread and the last close folds the
// rest of the log in, so the main file holds everything and the log is gone.
TEST(WalCheckpoint, CloseStopsTheThreadAndKeepsEveryWrite) {
    TempDir dir;
    const fs::path file = dir.path() / "prefs.db";
    WalCheckpointer::Options options;
    options.pages = 1;  // a checkpoint after every commit: the most overlap with the writer
    options.interval = std::chrono::hours(1);
    constexpr int kWrites = 400;
    {
        auto store = SqliteKeyValueStore::Open(file, options);
        ASSERT_NE(store, nullptr);
        for (int i = 1; i <= kWrites; ++i) ASSERT_TRUE(store->SetInt("K" + std::to_string(i % 16), i));
    }
    EXPECT_FALSE(fs::exists(Beside(file, "-wal")));
    for (int i = kWrites - 15; i <= kWrites; ++i)
        EXPECT_EQ(ValueInMainFile(file, "K" + std::to_string(i % 16)), std::to_string(i));
    // A store closed while its thread waits out a long interval closes at once, too.
    auto idle = SqliteKeyValueStore::Open(file, options);
    ASSERT_NE(idle, nullptr);
    idle.reset();
}

// PlayerPrefs::Save, which the app calls at pause and quit, folds the log into the file.
TEST(WalCheckpoint, PlayerPrefsSaveFoldsTheLogIn) {
    TempDir dir;
    const fs::path file = dir.path() / "prefs.db";
    auto store = SqliteKeyValueStore::Open(file, ByHandOnly());
    ASSERT_NE(store, nullptr);
    engine::PlayerPrefs::SetStore(store.get());
    engine::PlayerPrefs::SetInt("COIN", 321);
    EXPECT_EQ(ValueInMainFile(file, "COIN"), std::nullopt);
    engine::PlayerPrefs::Save();
    EXPECT_EQ(ValueInMainFile(file, "COIN"), "321");
    engine::PlayerPrefs::SetStore(nullptr);
}
