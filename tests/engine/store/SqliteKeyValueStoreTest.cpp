/*
 * Checks a key-value store kept in an SQLite file, mostly by writing through one store object,
 * closing it by leaving its scope, and reading the file again through a second store or raw
 * sqlite3 calls. Tests that need a real file make their own TempDir, so they never share a
 * database. Damaged files and unusable folders go through OpenOrRecover, and the type of the
 * returned store tells a fresh file from the in-memory fallback. The test clock is set through
 * static calls, so a test that pins it also releases it.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "engine/base/DateTime.h"
#include "engine/base/Log.h"
#include "engine/store/MemoryKeyValueStore.h"
#include "engine/store/SqliteKeyValueStore.h"
#include "tests/engine/store/ChildProcess.h"
#include "tests/engine/store/StoreTestFiles.h"

namespace fs = std::filesystem;
using engine::SqliteKeyValueStore;

namespace {

using store_test::ReadAll;
using store_test::TempDir;
using store_test::WriteAll;

// Finds the set-aside databases by name prefix. Files with -wal or -shm in the name are left out,
// so a database set aside together with its side files still counts as one copy.
std::vector<fs::path> CorruptCopies(const fs::path& dir) {
    std::vector<fs::path> out;
    for (auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (name.rfind("prefs.db.corrupt-", 0) == 0 && name.find("-wal") == std::string::npos &&
            name.find("-shm") == std::string::npos)
            out.push_back(e.path());
    }
    return out;
}

}  // namespace

TEST(SqliteKeyValueStore, EveryKindSurvivesReopen) {
    TempDir dir;
    // The inner scope destroys the first store before the second opens, so the values read below
    // come from the file and not from a live object.
    const fs::path file = dir.path() / "prefs.db";
    {
        auto store = SqliteKeyValueStore::Open(file);
        ASSERT_NE(store, nullptr);
        EXPECT_TRUE(store->SetInt("COIN", 1234));
        EXPECT_TRUE(store->SetBool("IS_SOUND", false));
        EXPECT_TRUE(store->SetFloat("VOLUME", 0.35f));
        EXPECT_TRUE(store->SetInt64("START_DATE", 638'843'328'000'000'000LL));
        // The explicit length of 5 keeps the bytes after the embedded NUL; built from the literal
        // alone, the string would end at "a". The last two bytes are one UTF-8 character.
        EXPECT_TRUE(store->SetString("NAME", std::string("a\0b\xc3\xa9", 5)));
        EXPECT_TRUE(store->SetJson("POS", engine::Json{{"x", 1.5}, {"y", -2.0}}));
        EXPECT_TRUE(store->SetInt("GONE", 1));
        EXPECT_TRUE(store->DeleteKey("GONE"));
        EXPECT_TRUE(store->SetInt("COIN", 99));  // overwrite keeps one row
    }
    auto store = SqliteKeyValueStore::Open(file);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("COIN"), 99);
    // The default is the opposite of the stored value, so a lost row would read as true and fail
    // here.
    EXPECT_FALSE(store->GetBool("IS_SOUND", true));
    EXPECT_FLOAT_EQ(store->GetFloat("VOLUME"), 0.35f);
    EXPECT_EQ(store->GetInt64("START_DATE"), 638'843'328'000'000'000LL);
    EXPECT_EQ(store->GetString("NAME"), std::string("a\0b\xc3\xa9", 5));
    EXPECT_EQ(store->GetJson("POS"), (engine::Json{{"x", 1.5}, {"y", -2.0}}));
    EXPECT_FALSE(store->HasKey("GONE"));
    // The comparison includes order: keys come back sorted by name, COIN appears once despite two
    // writes, and GONE is absent.
    EXPECT_EQ(store->Keys(),
              (std::vector<std::string>{"COIN", "IS_SOUND", "NAME", "POS", "START_DATE", "VOLUME"}));
    EXPECT_TRUE(store->DeleteAll());
    EXPECT_TRUE(store->Keys().empty());
}

TEST(SqliteKeyValueStore, FileIsOneReadablePrefsTable) {
    TempDir dir;
    const fs::path file = dir.path() / "prefs.db";
    {
        auto store = SqliteKeyValueStore::Open(file);
        store->SetInt("COIN", 7);
        store->SetString("UUID", "abc");
    }
    // Reads with plain sqlite3 calls, so the table layout is checked without relying on the
    // store's own reading code.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs ORDER BY key", -1, &st, nullptr),
              SQLITE_OK);
    std::vector<std::string> rows;
    while (sqlite3_step(st) == SQLITE_ROW) {
        // sqlite3_column_text converts a number to text, so the row for COIN becomes "COIN|int|7"
        // whichever way the 7 is stored.
        rows.push_back(std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) + "|" +
                       reinterpret_cast<const char*>(sqlite3_column_text(st, 1)) + "|" +
                       reinterpret_cast<const char*>(sqlite3_column_text(st, 2)));
    }
    sqlite3_finalize(st);
    sqlite3_stmt* mode = nullptr;
    // WAL mode is recorded in the database file itself, so this separate connection reports what
    // the store left behind.
    sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &mode, nullptr);
    ASSERT_EQ(sqlite3_step(mode), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(mode, 0)), "wal");
    sqlite3_finalize(mode);
    sqlite3_close(db);
    EXPECT_EQ(rows, (std::vector<std::string>{"COIN|int|7", "UUID|string|abc"}));
}

// A child writes keys as fast as it can and reports each write once its setter
// has returned; it is killed with SIGKILL mid-run. Every reported write must be
// in the file afterwards.
// Files written by earlier versions have 4 KB pages, some of them still in the log. Opening one
// rebuilds it with small pages and keeps every value, including those only in the log.
TEST(SqliteKeyValueStore, OldFileWithLargePagesIsRebuiltKeepingItsValues) {
    TempDir dir;
    const fs::path file = dir.path() / "prefs.db";
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        // The page size has to be set before WAL mode and the first table, because SQLite does not
        // change it on a database already in WAL mode.
        sqlite3_exec(db,
                     "PRAGMA page_size=4096; PRAGMA journal_mode=WAL;"
                     "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value);"
                     "INSERT INTO prefs VALUES('COIN', 'int', 250), ('NAME', 'string', 'Ada');",
                     nullptr, nullptr, nullptr);
        // Leaves the last rows in the log, as a killed game would.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        // A last close normally folds the log in and deletes it. With the flag set above, the -wal
        // file stays, and the next open has to read it along with the main file.
        sqlite3_close(db);
    }
    {
        auto store = SqliteKeyValueStore::Open(file);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->GetInt("COIN", 0), 250);
        EXPECT_EQ(store->GetString("NAME", ""), "Ada");
        // Writes after the rebuild; the 260 read at the end shows that the rebuilt file also takes
        // new values and keeps them.
        EXPECT_TRUE(store->SetInt("COIN", 260));
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* q = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA page_size", -1, &q, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(q), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(q, 0), 1024);
    sqlite3_finalize(q);
    // SQLite cannot change the page size of a database in WAL mode, so this checks that the
    // rebuilt file ends up in that mode again.
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &q, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(q), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(q, 0)), "wal");
    sqlite3_finalize(q);
    sqlite3_close(db);
    auto again = SqliteKeyValueStore::Open(file);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetInt("COIN", 0), 260);
}

TEST(SqliteKeyValueStore, AcknowledgedWritesSurviveSigkill) {
    TempDir dir;
    const fs::path file = dir.path() / "prefs.db";
    // The lambda runs in the child. Its exit codes 2, 3 and 4 mark a failed open, a failed write
    // and a failed report, and reach the parent through the status checked below. _exit leaves
    // without running the test program's own cleanup.
    const store_test::ChildProcess child = store_test::ForkChild([&](int toParent) {
        auto store = SqliteKeyValueStore::Open(file);
        if (!store) _exit(2);
        for (int32_t i = 0; i < 1'000'000; ++i) {
            if (!store->SetInt("K" + std::to_string(i), i * 7)) _exit(3);
            if (write(toParent, &i, sizeof i) != sizeof i) _exit(4);
        }
        _exit(0);
    });
    ASSERT_GE(child.pid, 0);
    // Starts below any index the child can send, so a child that reports nothing fails the check
    // for 300.
    int32_t last = -1;
    int32_t value;
    while (last < 300 && read(child.fromChild, &value, sizeof value) == sizeof value) last = value;
    const int status = store_test::KillChild(child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended before the kill, status " << status;
    // Writes acknowledged just before the kill are still in the pipe.
    while (read(child.fromChild, &value, sizeof value) == sizeof value) last = value;
    ASSERT_GE(last, 300);

    auto store = SqliteKeyValueStore::Open(file);
    ASSERT_NE(store, nullptr);
    // Values are multiples of 7 from zero up, so the default of -1 cannot pass for a stored one. A
    // write after the last reported one may or may not be in the file, so it is not checked.
    for (int32_t i = 0; i <= last; ++i) {
        ASSERT_EQ(store->GetInt("K" + std::to_string(i), -1), i * 7)
            << "acknowledged write " << i << " of " << last;
    }
}

struct DamagedCase {
    const char* name;
    void (*make)(const fs::path& file);
};

class DamagedStore : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedStore, IsSetAsideAndAFreshStoreStarts) {
    TempDir dir;
    const fs::path file = dir.path() / "prefs.db";
    GetParam().make(file);
    // Taken before the store opens, because recovery moves this file away and puts a fresh one at
    // the same path.
    const std::string damaged = ReadAll(file);
    // Pins the time that goes into the copy's name: 2026-12-30 06:23:05 gives 20261230T062305Z.
    engine::Clock::SetUtcNowForTests(engine::DateTime::FromYMD(2026, 12, 30, 6, 23, 5));
    engine::LogCapture log;
    auto store = SqliteKeyValueStore::OpenOrRecover(file);
    // Released before the first ASSERT, which would leave the test early and let the pinned time
    // reach later tests.
    engine::Clock::SetUtcNowForTests(std::nullopt);

    // A non-null result is not enough, since OpenOrRecover can also return a store that lives in
    // memory.
    ASSERT_NE(dynamic_cast<SqliteKeyValueStore*>(store.get()), nullptr)
        << "should be a fresh file, not memory";
    EXPECT_TRUE(store->Keys().empty());
    EXPECT_TRUE(store->SetInt("COIN", 5));
    EXPECT_TRUE(log.Contains("cannot be opened", engine::LogLevel::Error));
    EXPECT_TRUE(log.Contains("prefs.db.corrupt-20261230T062305Z", engine::LogLevel::Error));
    auto copies = CorruptCopies(dir.path());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0].filename(), "prefs.db.corrupt-20261230T062305Z");
    EXPECT_TRUE(ReadAll(copies[0]) == damaged) << "the damaged file must be kept unchanged";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedStore,
    ::testing::Values(DamagedCase{"NotADatabase",
                                  [](const fs::path& f) { WriteAll(f, std::string(8192, 'x')); }},
                      DamagedCase{"DamagedPages",
                                  [](const fs::path& f) {
                                      {
                                          // About 80,000 bytes of values spread the table over
                                          // many pages, so plenty lies beyond the first one.
                                          auto s = SqliteKeyValueStore::Open(f);
                                          for (int i = 0; i < 400; ++i)
                                              s->SetString("K" + std::to_string(i), std::string(200, 'v'));
                                      }
                                      // Keep the header page, scribble over the pages after it.
                                      std::string bytes = ReadAll(f);
                                      // Bytes 16 and 17 of an SQLite file hold the page size, high
                                      // byte first: 4 and 0 give 4 * 256 + 0 = 1024.
                                      const size_t page = static_cast<unsigned char>(bytes[16]) * 256u +
                                                          static_cast<unsigned char>(bytes[17]);
                                      // With 1024-byte pages this changes offsets 1024, 1031, 1038
                                      // and so on. The header stays valid, so the damage shows
                                      // only when later pages are read.
                                      for (size_t i = page; i < bytes.size(); i += 7)
                                          bytes[i] = static_cast<char>(0xA5);
                                      WriteAll(f, bytes);
                                  }},
                      DamagedCase{"ForeignPrefsTable",
                                  [](const fs::path& f) {
                                      sqlite3* db = nullptr;
                                      sqlite3_open(f.c_str(), &db);
                                      // A sound SQLite database whose prefs table lacks the key,
                                      // kind and value columns; only its layout makes it unusable
                                      // here.
                                      sqlite3_exec(db, "CREATE TABLE prefs(name TEXT, amount INTEGER)",
                                                   nullptr, nullptr, nullptr);
                                      sqlite3_close(db);
                                  }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SqliteKeyValueStore, SecondDamageOnTheSameSecondKeepsBothCopies) {
    TempDir dir;
    const fs::path file = dir.path() / "prefs.db";
    engine::Clock::SetUtcNowForTests(engine::DateTime::FromYMD(2026, 1, 2, 3, 4, 5));
    engine::LogCapture log;
    // Both rounds run at the same pinned second, so the second copy needs a name of its own or it
    // would replace the first. The store from each round is destroyed at the end of its statement,
    // before the next garbage is written.
    for (int round = 0; round < 2; ++round) {
        WriteAll(file, "garbage " + std::to_string(round) + std::string(5000, 'g'));
        ASSERT_NE(SqliteKeyValueStore::OpenOrRecover(file), nullptr);
    }
    engine::Clock::SetUtcNowForTests(std::nullopt);
    EXPECT_EQ(CorruptCopies(dir.path()).size(), 2u);
}

TEST(SqliteKeyValueStore, UnwritableFolderFallsBackToMemory) {
    engine::LogCapture log;
    auto store = SqliteKeyValueStore::OpenOrRecover("/nonexistent-tessera-dir/sub/prefs.db");
    // With no usable folder a fresh file is impossible too, so the caller still gets a store that
    // accepts writes, and the error log says they are held in memory.
    ASSERT_NE(dynamic_cast<engine::MemoryKeyValueStore*>(store.get()), nullptr);
    EXPECT_TRUE(store->SetInt("COIN", 1));
    EXPECT_TRUE(log.Contains("in memory", engine::LogLevel::Error));
}
