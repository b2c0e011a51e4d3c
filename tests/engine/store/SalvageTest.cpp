// Saves SQLite itself no longer reads: a file cut off part way, a file whose header is gone or
// that is empty while its write-ahead log still holds the last writes. Every row that is still
// there comes back with its saved value, and nothing garbled comes back as a value; random
// damage and every cut never crash the reader.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <random>
#include <set>

#include "engine/base/Log.h"
#include "engine/store/MemoryKeyValueStore.h"
#include "engine/store/PageSalvage.h"
#include "engine/store/SqliteKeyValueStore.h"
#include "tests/engine/store/StoreTestFiles.h"

namespace fs = std::filesystem;
using engine::Json;
using engine::KeyValueStore;
using engine::SqliteKeyValueStore;
using store_test::Beside;
using store_test::ReadAll;
using store_test::TempDir;
using store_test::WriteAll;

namespace {

constexpr int kRows = 300;

std::string RowText(int i) {
    return std::string(200, static_cast<char>('a' + i % 26)) + std::to_string(i);
}

// A level record of tens of kilobytes: its value runs over many overflow pages.
Json LevelRecord(int ticked) {
    Json data = {{"lstGameModeDatas", Json::array()}};
    for (int mode = 0; mode < 8; ++mode) {
        Json levels = Json::array();
        for (int l = 1; l <= 100; ++l)
            levels.push_back({{"level", l}, {"tickBox", l < ticked ? "isPushOnTick" : "isNoPushOnTick"}});
        data["lstGameModeDatas"].push_back({{"lstLevelInfo", levels}});
    }
    return data;
}

// Every value each key was ever saved with, to check that what comes back was really saved.
using History = std::map<std::string, std::vector<std::string>>;

std::string Text(KeyValueStore& store, const std::string& key) {
    auto v = store.Find(key);
    if (!v) return "<none>";
    if (auto* i = std::get_if<int64_t>(&v->value)) return std::to_string(*i);
    if (auto* d = std::get_if<double>(&v->value)) return std::to_string(*d);
    return std::get<std::string>(v->value);
}

enum class Last { InFile, InLog, InLogWithRecord };

// A save: COIN first, then the rows, then the level record and BEST_SCORE. Unless `last` is
// InFile, the files are copied while the store is open after a checkpoint, so the last writes
// (BEST_SCORE and COIN changed in place and, with InLogWithRecord, a new level record, which also
// rewrites the first page) are only in the log beside the file, as after a kill.
History MakeSave(const fs::path& file, Last last) {
    const bool lastInLog = last != Last::InFile;
    History history;
    const fs::path work = file.parent_path() / "work";
    fs::create_directories(work);
    engine::WalCheckpointer::Options byHand;
    byHand.background = false;
    auto store = SqliteKeyValueStore::Open(work / "prefs.db", byHand);
    EXPECT_NE(store, nullptr);
    auto setInt = [&](const std::string& key, int v) {
        store->SetInt(key, v);
        history[key].push_back(std::to_string(v));
    };
    auto setJson = [&](const std::string& key, const Json& v) {
        store->SetJson(key, v);
        history[key].push_back(Text(*store, key));
    };
    setInt("COIN", 555);
    for (int i = 0; i < kRows; ++i) {
        const std::string key = "K" + std::to_string(1000 + i);
        store->SetString(key, RowText(i));
        history[key].push_back(RowText(i));
    }
    setJson("DATA", LevelRecord(30));
    setInt("BEST_SCORE", 700);
    store->Flush();
    if (lastInLog) {
        setInt("BEST_SCORE", 777);
        setInt("COIN", 556);
        if (last == Last::InLogWithRecord) setJson("DATA", LevelRecord(31));
        for (const char* suffix : {"", "-wal", "-shm"})
            if (fs::exists(Beside(work / "prefs.db", suffix)))
                fs::copy_file(Beside(work / "prefs.db", suffix), Beside(file, suffix));
        EXPECT_GT(fs::file_size(Beside(file, "-wal")), 32u);
    }
    store.reset();
    if (!lastInLog) fs::copy_file(work / "prefs.db", file);
    fs::remove_all(work);
    return history;
}

// Every key the store holds was saved, with one of the values it was saved with; returns how many.
size_t CheckEverythingWasSaved(KeyValueStore& store, const History& history) {
    const auto keys = store.Keys();
    for (const std::string& key : keys) {
        auto it = history.find(key);
        if (it == history.end()) {
            ADD_FAILURE() << "a key that was never saved: " << key;
            continue;
        }
        const std::string value = Text(store, key);
        EXPECT_NE(std::find(it->second.begin(), it->second.end(), value), it->second.end())
            << key << " came back as a value it never had";
    }
    return keys.size();
}

// A file cut off half way, with no log: the rows in the half that is left still read, and
// come back; the store starts fresh with them and keeps them.
TEST(Salvage, ACutOffFileGivesBackTheRowsInWhatIsLeft) {
    TempDir dir;
    const fs::path file = dir.path() / "prefs.db";
    const History history = MakeSave(file, Last::InFile);
    const std::string bytes = ReadAll(file);
    ASSERT_GT(bytes.size(), 100u * 1024);
    WriteAll(file, bytes.substr(0, bytes.size() / 2 / 1024 * 1024));

    engine::LogCapture log;
    auto store = SqliteKeyValueStore::OpenOrRecover(file);
    ASSERT_NE(dynamic_cast<SqliteKeyValueStore*>(store.get()), nullptr);
    EXPECT_EQ(store->GetInt("COIN", 100), 555) << "the first row, on the first pages, still reads";
    const size_t kept = CheckEverythingWasSaved(*store, history);
    // The rows were written in order, so about the first half of them are on the pages that are left.
    EXPECT_GT(kept, kRows * 3 / 10) << "rows on the pages that are left were lost";
    EXPECT_TRUE(log.Contains("Recovered " + std::to_string(kept) + " saved keys from the damaged store"));
    EXPECT_TRUE(log.Contains("could not be read and are lost", engine::LogLevel::Error))
        << "the rows cut off are counted";
    store.reset();
    auto reopened = SqliteKeyValueStore::Open(file);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->Keys().size(), kept);
}

// The table's inner pages hold no rows, only the way to them: with its root page gone, every row
// is still on its leaf page, and every one comes back.
TEST(Salvage, ALostInnerPageLosesNoRows) {
    TempDir dir;
    const fs::path file = dir.path() / "prefs.db";
    const History history = MakeSave(file, Last::InFile);
    int64_t root = 0;
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE name = 'prefs'", -1, &st, nullptr);
        if (sqlite3_step(st) == SQLITE_ROW) root = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
        sqlite3_close_v2(db);
    }
    std::string bytes = ReadAll(file);
    ASSERT_GT(root, 1);
    const size_t at = static_cast<size_t>(root - 1) * 1024;
    ASSERT_EQ(bytes[at], 5) << "the root should be an inner page";
    std::mt19937 random(11);
    for (size_t i = at; i < at + 1024; ++i) bytes[i] = static_cast<char>(random());
    WriteAll(file, bytes);

    engine::LogCapture log;
    auto store = SqliteKeyValueStore::OpenOrRecover(file);
    ASSERT_NE(dynamic_cast<SqliteKeyValueStore*>(store.get()), nullptr);
    EXPECT_EQ(CheckEverythingWasSaved(*store, history), history.size());
    EXPECT_TRUE(
        log.Contains("Recovered " + std::to_string(history.size()) + " saved keys from the damaged store",
                     engine::LogLevel::Warning));
}

// A damaged file whose log still holds the last writes: they come back with the rest, and the log
// is kept beside the damaged copy.
TEST(Salvage, TheLogBesideADamagedFileGivesBackTheLastWrites) {
    struct Case {
        const char* name;
        Last last;
        void (*damage)(std::string& bytes);
        bool everyRow;  // every row is still somewhere in the file or the log
    };
    // (The first page must not be in the log for damage to it to stop SQLite.)
    const Case cases[] = {
        {"header wiped", Last::InLog, [](std::string& b) { std::fill(b.begin(), b.begin() + 100, '\0'); },
         true},
        {"first page wiped", Last::InLog,
         [](std::string& b) { std::fill(b.begin(), b.begin() + 1024, '\x5a'); }, true},
        {"file empty", Last::InLogWithRecord, [](std::string& b) { b.clear(); }, false},
        {"a page in the middle", Last::InLogWithRecord,
         [](std::string& b) {
             std::mt19937 random(3);
             for (size_t i = b.size() / 2 / 1024 * 1024, end = i + 1024; i < end; ++i) b[i] = char(random());
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path file = dir.path() / "prefs.db";
        const History history = MakeSave(file, c.last);
        std::string bytes = ReadAll(file);
        c.damage(bytes);
        WriteAll(file, bytes);
        const std::string logBytes = ReadAll(Beside(file, "-wal"));

        engine::LogCapture log;
        auto store = SqliteKeyValueStore::OpenOrRecover(file);
        ASSERT_NE(dynamic_cast<SqliteKeyValueStore*>(store.get()), nullptr);
        EXPECT_TRUE(log.Contains("prefs.db.corrupt-", engine::LogLevel::Error))
            << "the damage should be found";
        EXPECT_EQ(store->GetInt("BEST_SCORE"), 777) << "the log's newer value";
        EXPECT_EQ(store->GetInt("COIN"), 556) << "the log's newer value";
        EXPECT_EQ(store->GetJson("DATA"), LevelRecord(c.last == Last::InLog ? 30 : 31))
            << "a long record, in the log when written again there";
        const size_t kept = CheckEverythingWasSaved(*store, history);
        if (c.everyRow) {
            EXPECT_EQ(kept, history.size());
        }
        EXPECT_TRUE(log.Contains("Recovered " + std::to_string(kept) + " saved keys from the damaged store"));

        // The damaged copy is kept exactly as found, its log beside it.
        int copies = 0;
        for (const auto& e : fs::directory_iterator(dir.path())) {
            const std::string name = e.path().filename().string();
            if (name.rfind("prefs.db.corrupt-", 0) != 0 || name.find("-shm") != std::string::npos) continue;
            ++copies;
            EXPECT_EQ(ReadAll(e.path()), name.find("-wal") != std::string::npos ? logBytes : bytes) << name;
        }
        EXPECT_EQ(copies, 2) << "the file and its log";
    }
}

// Cuts at every page boundary of the file (and inside every fourth page), with and without its log:
// nothing crashes, nothing unsaved comes back, and a cut that keeps the whole file keeps every row.
TEST(Salvage, EveryCutOfTheFileReadsSafely) {
    for (bool withLog : {false, true}) {
        SCOPED_TRACE(withLog ? "with its log" : "file alone");
        TempDir dir;
        const fs::path original = dir.path() / "prefs.db";
        const History history = MakeSave(original, withLog ? Last::InLogWithRecord : Last::InFile);
        const std::string bytes = ReadAll(original);
        const std::string logBytes = withLog ? ReadAll(Beside(original, "-wal")) : std::string();
        engine::Log::SetConsoleEnabled(false);
        size_t previous = 0;
        for (size_t cut = 0; cut <= bytes.size(); cut += 1024) {
            for (size_t inside : {size_t{0}, size_t{517}}) {
                if (inside != 0 && cut % 4096 != 0) continue;  // inside every fourth page
                const size_t at = std::min(bytes.size(), cut + inside);
                SCOPED_TRACE("cut at " + std::to_string(at));
                const fs::path file = dir.path() / ("cut" + std::to_string(at) + ".db");
                WriteAll(file, bytes.substr(0, at));
                if (withLog) WriteAll(Beside(file, "-wal"), logBytes);
                auto memory = SqliteKeyValueStore::ReadIntoMemory(file);
                size_t kept = 0;
                if (memory) kept = CheckEverythingWasSaved(*memory, history);
                if (at == bytes.size()) {
                    EXPECT_EQ(kept, history.size());
                }
                if (!withLog && inside == 0 && at >= 8 * 1024) {
                    EXPECT_GE(kept + 8, previous) << "a longer file gave back far fewer rows";
                }
                if (inside == 0) previous = kept;
                fs::remove(file);
                fs::remove(Beside(file, "-wal"));
                fs::remove(Beside(file, "-shm"));
            }
        }
        engine::Log::SetConsoleEnabled(true);
    }
}

// A file of an earlier version has 4 KB pages; with its header gone nothing says so, and the page
// reader finds the width by trying each.
TEST(Salvage, PagesOfEitherWidthReadWithoutTheHeader) {
    for (int pageSize : {1024, 4096}) {
        SCOPED_TRACE(pageSize);
        TempDir dir;
        const fs::path file = dir.path() / "prefs.db";
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        const std::string setup = "PRAGMA page_size=" + std::to_string(pageSize) +
                                  "; CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value); BEGIN;";
        ASSERT_EQ(sqlite3_exec(db, setup.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_stmt* put = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO prefs VALUES(?1, 'string', ?2)", -1, &put, nullptr);
        for (int i = 0; i < kRows; ++i) {
            const std::string key = "K" + std::to_string(1000 + i), text = RowText(i);
            sqlite3_bind_text(put, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(put, 2, text.c_str(), -1, SQLITE_TRANSIENT);
            ASSERT_EQ(sqlite3_step(put), SQLITE_DONE);
            sqlite3_reset(put);
        }
        sqlite3_finalize(put);
        ASSERT_EQ(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        std::string bytes = ReadAll(file);
        std::fill(bytes.begin(), bytes.begin() + 100, '\0');

        const engine::PageSalvageResult found = engine::SalvagePageBytes(bytes, "");
        std::map<std::string, std::string> rows;
        for (const auto& cell : found.cells) {
            EXPECT_EQ(cell.kind, "string");
            if (const auto* text = std::get_if<std::string>(&cell.value)) rows[cell.key] = *text;
        }
        ASSERT_EQ(rows.size(), static_cast<size_t>(kRows));
        for (int i = 0; i < kRows; ++i) EXPECT_EQ(rows["K" + std::to_string(1000 + i)], RowText(i));
        EXPECT_TRUE(found.tableWhole);
    }
}

// Random bytes changed in the file and in its log, many times over: the page reader never reads
// outside what it was given (the sanitizer build checks that) and always comes back.
TEST(Salvage, RandomDamageNeverBreaksThePageReader) {
    TempDir dir;
    const fs::path file = dir.path() / "prefs.db";
    MakeSave(file, Last::InLogWithRecord);
    const std::string bytes = ReadAll(file);
    const std::string logBytes = ReadAll(Beside(file, "-wal"));
    std::mt19937 random(20270104);
    size_t readSomething = 0;
    for (int round = 0; round < 300; ++round) {
        std::string b = bytes, l = logBytes;
        const int flips = 1 + static_cast<int>(random() % 64);
        for (int i = 0; i < flips; ++i) {
            std::string& target = random() % 4 == 0 ? l : b;
            if (target.empty()) continue;
            // Mostly in the page headers and cell pointers, where damage misleads the most.
            const size_t page = random() % (target.size() / 1024 + 1);
            const size_t at =
                std::min(target.size() - 1, page * 1024 + random() % (random() % 2 ? 24 : 1024));
            target[at] = static_cast<char>(random());
        }
        if (round % 10 == 0) b.resize(random() % (b.size() + 1));
        const engine::PageSalvageResult found = engine::SalvagePageBytes(b, l);
        if (!found.cells.empty()) ++readSomething;
    }
    EXPECT_GT(readSomething, 100u) << "small damage leaves most pages readable";
}

}  // namespace
