// Something that is not a file where the store's file or one of its log files should be: the
// store never waits on it, says what it found, moves it aside and goes on saving.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/base/Log.h"
#include "engine/store/MemoryKeyValueStore.h"
#include "engine/store/SqliteKeyValueStore.h"
#include "tests/engine/store/ChildProcess.h"
#include "tests/engine/store/StoreTestFiles.h"

namespace fs = std::filesystem;
using engine::SqliteKeyValueStore;
using store_test::Beside;
using store_test::TempDir;

namespace {

enum class Strange { Fifo, Folder };

struct Case {
    const char* name;
    const char* suffix;  // which of the files is strange: "" (the store itself), "-wal", "-shm"
    Strange what;
    bool saved;  // a save with COIN = 1234 lies beside it
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class NotARegularStoreFile : public ::testing::TestWithParam<Case> {};

TEST_P(NotARegularStoreFile, IsSetAsideAndTheStoreGoesOn) {
    const Case& c = GetParam();
    TempDir dir;
    const fs::path file = dir.path() / "prefs.db";
    if (c.saved) {
        auto store = SqliteKeyValueStore::Open(file);
        ASSERT_NE(store, nullptr);
        ASSERT_TRUE(store->SetInt("COIN", 1234));
    }  // closed: everything is in the file, no log files are left
    const fs::path strange = Beside(file, c.suffix);
    ASSERT_FALSE(fs::exists(strange));
    if (c.what == Strange::Fifo)
        ASSERT_EQ(::mkfifo(strange.c_str(), 0644), 0);
    else
        ASSERT_TRUE(fs::create_directory(strange));

    // Opening a FIFO as the store waits forever: the child is then killed and the test fails.
    const auto report = store_test::RunInChildWithin(20.0, [&] {
        engine::LogCapture log;
        std::string out;
        {
            auto store = SqliteKeyValueStore::OpenOrRecover(file);
            out += dynamic_cast<SqliteKeyValueStore*>(store.get()) ? "on disk" : "in memory";
            out += " coin=" + std::to_string(store->GetInt("COIN"));
            store->SetInt("BEST_SCORE", 77);
        }
        auto reopened = SqliteKeyValueStore::Open(file);
        out += reopened && reopened->GetInt("BEST_SCORE") == 77 ? " kept" : " not kept";
        const std::string why = std::string(c.what == Strange::Fifo ? "is a FIFO" : "is a folder") +
                                ", not a regular file; it was set aside as ";
        out += log.Contains(why, engine::LogLevel::Error) ? " said why" : " said nothing";
        return out;
    });
    ASSERT_TRUE(report.has_value()) << "opening the store did not come back";
    EXPECT_EQ(*report, std::string("on disk coin=") + (c.saved ? "1234" : "0") + " kept said why");

    int aside = 0;
    for (const auto& e : fs::directory_iterator(dir.path()))
        if (e.path().filename().string().rfind("prefs.db" + std::string(c.suffix) + ".corrupt-", 0) == 0)
            ++aside;
    EXPECT_EQ(aside, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, NotARegularStoreFile,
                         ::testing::Values(Case{"FifoAsTheStore", "", Strange::Fifo, false},
                                           Case{"FolderAsTheStore", "", Strange::Folder, false},
                                           Case{"FifoAsTheLog", "-wal", Strange::Fifo, true},
                                           Case{"FifoAsTheLogIndex", "-shm", Strange::Fifo, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Reading a save without writing (a read-only run) refuses a FIFO the same way, without waiting.
TEST(NotARegularStoreFile, ReadingIntoMemoryRefusesAFifo) {
    TempDir dir;
    const fs::path file = dir.path() / "prefs.db";
    ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
    const auto report = store_test::RunInChildWithin(20.0, [&] {
        engine::LogCapture log;
        auto memory = SqliteKeyValueStore::ReadIntoMemory(file);
        return std::string(memory ? "read" : "refused") +
               (log.Contains("is a FIFO, not a regular file", engine::LogLevel::Error) ? " said why" : "");
    });
    ASSERT_TRUE(report.has_value()) << "reading the store did not come back";
    EXPECT_EQ(*report, "refused said why");
}

}  // namespace
