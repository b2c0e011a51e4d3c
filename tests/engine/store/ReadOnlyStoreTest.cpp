#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/base/Log.h"
#include "engine/store/MemoryKeyValueStore.h"
#include "engine/store/SqliteKeyValueStore.h"
#include "tests/engine/store/StoreTestFiles.h"

namespace fs = std::filesystem;
using engine::MemoryKeyValueStore;
using engine::SqliteKeyValueStore;
using store_test::Beside;
using store_test::ReadAll;
using store_test::TempDir;

namespace {

constexpr const char* kNothingSaved = "nothing will be saved in this run";

// A save with a few values; with `inLogOnly`, the last of them sit only in the write-ahead log
// beside the file, as after a crash (the files are copied while the store is still open).
void MakeSave(const fs::path& file, bool inLogOnly) {
    const fs::path work = file.parent_path() / "work";
    fs::create_directories(work);
    engine::WalCheckpointer::Options byHand;
    byHand.background = false;
    auto store = SqliteKeyValueStore::Open(work / "prefs.db", byHand);
    ASSERT_NE(store, nullptr);
    store->SetInt("COIN", 1234);
    store->SetString("UUID", "abc-123");
    store->Flush();
    store->SetInt("BEST_SCORE", 777);
    if (inLogOnly) {
        // The log's index, where there is one beside the file, is copied too.
        for (const char* suffix : {"", "-wal", "-shm"}) {
            if (fs::exists(Beside(work / "prefs.db", suffix)))
                fs::copy_file(Beside(work / "prefs.db", suffix), Beside(file, suffix));
        }
        EXPECT_TRUE(fs::exists(Beside(file, "-wal")));
    }
    store.reset();
    if (!inLogOnly) fs::copy_file(work / "prefs.db", file);
    fs::remove_all(work);
}

// What a run on a read-only save must show: the saved values, changes kept in memory, one line
// in the log, and the file untouched. Returns the first failed check, or nullptr.
const char* CheckReadOnlyRun(const fs::path& file) {
    const std::string before = ReadAll(file);
    engine::LogCapture log;
    std::unique_ptr<engine::KeyValueStore> store = SqliteKeyValueStore::OpenOrRecover(file);
    if (!dynamic_cast<MemoryKeyValueStore*>(store.get())) return "not played from memory";
    if (store->GetInt("COIN") != 1234) return "COIN not read";
    if (store->GetString("UUID") != "abc-123") return "UUID not read";
    if (store->GetInt("BEST_SCORE") != 777) return "BEST_SCORE (the latest write) not read";
    for (int i = 0; i < 5; ++i)
        if (!store->SetInt("COIN", 2000 + i)) return "a write failed";
    if (store->GetInt("COIN") != 2004) return "a write was not kept in memory";
    if (store->SavesWrites()) return "the store claims its writes are saved";
    if (log.Count(kNothingSaved, engine::LogLevel::Warning) != 1)
        return "the log should say once that nothing is saved";
    if (log.Count("", engine::LogLevel::Error) != 0) return "an error was logged";
    store.reset();
    if (ReadAll(file) != before) return "the file changed";
    return nullptr;
}

}  // namespace

// The read-only path itself, by its flag: meaningful whoever runs the tests (root writes anywhere).
TEST(ReadOnlyStore, FlagPlaysTheSavedValuesInMemory) {
    for (bool inLogOnly : {false, true}) {
        SCOPED_TRACE(inLogOnly ? "latest writes in the log" : "clean file");
        TempDir dir;
        const fs::path file = dir.path() / "prefs.db";
        MakeSave(file, inLogOnly);
        const std::string before = ReadAll(file);
        engine::LogCapture log;
        engine::SqliteStoreOptions options;
        options.readOnly = true;
        auto store = SqliteKeyValueStore::OpenOrRecover(file, options);
        ASSERT_NE(dynamic_cast<MemoryKeyValueStore*>(store.get()), nullptr);
        EXPECT_EQ(store->GetInt("COIN"), 1234);
        EXPECT_EQ(store->GetInt("BEST_SCORE"), 777);
        EXPECT_TRUE(store->SetInt("COIN", 5));
        EXPECT_EQ(store->GetInt("COIN"), 5);
        EXPECT_EQ(log.Count(kNothingSaved, engine::LogLevel::Warning), 1);
        EXPECT_FALSE(store->SavesWrites()) << "what must outlive the run can tell it is not saved";
        store.reset();
        EXPECT_TRUE(ReadAll(file) == before);
        auto again = SqliteKeyValueStore::Open(file);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->GetInt("COIN"), 1234) << "a read-only run must not save";
    }
}

struct Permissions {
    const char* name;
    fs::perms folder;
    fs::perms file;
    bool inLogOnly;
};

class ReadOnlyLocation : public ::testing::TestWithParam<Permissions> {};

// The read-only folder or file is found by itself. Permissions do not bind root, so the run goes
// in a child process that, under root, first becomes an unprivileged user.
TEST_P(ReadOnlyLocation, IsFoundAndPlayedFromMemory) {
    const Permissions& p = GetParam();
    TempDir dir;
    const fs::path file = dir.path() / "prefs.db";
    MakeSave(file, p.inLogOnly);
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::error_code ec;
        if (fs::exists(Beside(file, suffix))) fs::permissions(Beside(file, suffix), p.file, ec);
    }
    fs::permissions(dir.path(), p.folder);

    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        engine::Log::SetConsoleEnabled(false);
        const char* failure = nullptr;
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) failure = "cannot drop root";
        if (!failure) failure = CheckReadOnlyRun(file);
        const std::string message = failure ? failure : "";
        if (write(fds[1], message.data(), message.size()) < 0) _exit(3);
        _exit(failure ? 1 : 0);
    }
    close(fds[1]);
    std::string message;
    char buf[256];
    ssize_t n;
    while ((n = read(fds[0], buf, sizeof buf)) > 0) message.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (message == "cannot drop root") GTEST_SKIP() << "no unprivileged user to run as";
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << message;
}

constexpr auto kReadOnlyFolder = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                 fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
constexpr auto kReadOnlyFile = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;

INSTANTIATE_TEST_SUITE_P(Cases, ReadOnlyLocation,
                         ::testing::Values(Permissions{"Folder", kReadOnlyFolder, kReadOnlyFile, false},
                                           Permissions{"FolderAfterACrash", kReadOnlyFolder, kReadOnlyFile,
                                                       true},
                                           Permissions{"FileOnly", fs::perms::all, kReadOnlyFile, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The game holds its store for the whole run: a second copy started meanwhile cannot write it, and
// plays from memory on every value the first copy has saved, the latest ones still in the log.
TEST(ReadOnlyStore, StoreHeldByAnotherCopyIsPlayedFromMemory) {
    TempDir dir;
    const fs::path file = dir.path() / "prefs.db";
    int ready[2], done[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(done), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        close(done[1]);
        engine::Log::SetConsoleEnabled(false);
        engine::WalCheckpointer::Options byHand;
        byHand.background = false;
        auto store = SqliteKeyValueStore::Open(file, byHand);
        if (!store || !store->SetInt("COIN", 1234) || !store->Flush() || !store->SetInt("BEST_SCORE", 777))
            _exit(2);
        if (write(ready[1], "r", 1) != 1) _exit(3);
        char c;
        while (read(done[0], &c, 1) > 0) {
        }
        _exit(0);  // the parent has closed its end
    }
    close(ready[1]);
    close(done[0]);
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1) << "the first copy did not start";
    const std::string before = ReadAll(file);
    {
        engine::LogCapture log;
        std::unique_ptr<engine::KeyValueStore> store = SqliteKeyValueStore::OpenOrRecover(file);
        EXPECT_NE(dynamic_cast<MemoryKeyValueStore*>(store.get()), nullptr);
        EXPECT_EQ(store->GetInt("COIN"), 1234);
        EXPECT_EQ(store->GetInt("BEST_SCORE"), 777) << "the latest write, in the log";
        EXPECT_EQ(log.Count(kNothingSaved, engine::LogLevel::Warning), 1);
        EXPECT_FALSE(store->SavesWrites());
    }
    EXPECT_TRUE(ReadAll(file) == before);
    close(done[1]);
    close(ready[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The first copy's close folded its log in; the store opens as usual again.
    auto again = SqliteKeyValueStore::Open(file);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetInt("BEST_SCORE"), 777);
}
