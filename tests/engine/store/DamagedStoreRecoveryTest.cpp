/*
 * Damages real SQLite save files and checks what recovery brings back. Each damage test writes a
 * save through the store, closes it, overwrites one page's worth of bytes with seeded random data,
 * and reopens the file with OpenOrRecover. The result is compared with the original values, with
 * the log, and in the parameterised test with what a direct SQLite query could still read. A last
 * test adds rows that do not fit their kind and reads them with ReadIntoMemory. The order matters:
 * the store must be closed before its file is changed, and log capture must start before recovery.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <random>

#include "engine/base/Log.h"
#include "engine/store/MemoryKeyValueStore.h"
#include "engine/store/SqliteKeyValueStore.h"
#include "tests/engine/store/StoreTestFiles.h"

namespace fs = std::filesystem;
using engine::Json;
using engine::SqliteKeyValueStore;
using engine::StoredValue;
using engine::ValueKind;
using store_test::ReadAll;
using store_test::TempDir;
using store_test::WriteAll;

namespace {

// A save the size and shape of the game's: counters, flags, dates and records, one of them
// (the level progress) tens of kilobytes long.
std::map<std::string, StoredValue> GameLikeSave() {
    // Holds 39 entries, a number the damage test asserts. A key added or removed here has to be
    // reflected there.
    std::map<std::string, StoredValue> save;
    const char* ints[] = {"COIN",
                          "ROTATE_STOCK",
                          "SUFFLE_STOCK",
                          "LEVEL_CLASSIC",
                          "EXP_CURRENT_CLASSIC",
                          "CUR_SCORE_CLASSIC",
                          "BEST_SCORE",
                          "CUR_MODE",
                          "LEVEL",
                          "DAILY_GAME_PLAY_COUNT",
                          "NUM_ROTATE_USE",
                          "NUM_SHUFFLE_USE",
                          "WATCH_REWARD_COUNT"};
    int n = 0;
    // Gives 100, 137, 174 and so on up to 544, all different, so a value that ends up under the
    // wrong key is noticed.
    for (const char* k : ints) save[k] = {ValueKind::Int, int64_t{100 + 37 * n++}};
    const char* bools[] = {"IS_SOUND",          "IS_VIBRATE",
                           "IS_SHOW_TUTORIAL",  "FIRST_OPEN",
                           "UNLOCK_DAILY",      "UNLOCK_CLASSIC",
                           "IS_INTER_FIRST",    "IS_REWARD_FIRST",
                           "IS_OPEN_ADS_FIRST", "IS_DAILY_OFFER",
                           "IS_NO_ADS",         "IS_DAILY_REWARD",
                           "IS_FIRST_OPEN",     "HAS_SHOW_CONSENT_DIALOG"};
    // The counter carries on from 13, so the flags alternate starting with 1 and both values
    // occur.
    for (const char* k : bools) save[k] = {ValueKind::Bool, int64_t{n++ % 2}};
    save["START_DATE"] = {ValueKind::Long, int64_t{638'700'000'000'000'000}};
    save["DATE_OPEN_APP"] = {ValueKind::Long, int64_t{638'712'345'000'000'000}};
    save["UUID"] = {ValueKind::String, std::string("3f2c9a4e-1b7d-4c55-9e0a-77d1c2b3a4f5")};
    save["WATCH_AD_NUM_ALL_GAME_LIFE"] = {ValueKind::Int, int64_t{12}};
    Json board = {{"boardData", Json::array()}, {"lstShapeSpawned", Json::array()}};
    // A hundred cells with each third one filled, which makes a medium-sized value beside the
    // small counters.
    for (int c = 0; c < 100; ++c) board["boardData"].push_back({{"isFill", c % 3 == 0}, {"gemType", -1}});
    save["SAVE_BOARD"] = {ValueKind::Json, board.dump()};
    save["GEM_MONTH"] = {ValueKind::Json,
                         Json{{"lstGemMonth", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}}}.dump()};
    save["RANDOM_OFFER_BUNDLE"] = {ValueKind::Json, Json{{"lstOfferBundleAvailable", {0, 1, 2, 3}}}.dump()};
    save["DAILY_DATA"] = {ValueKind::Json,
                          Json{{"LastGenerateMap", 0}, {"lstDailyData", Json::array()}}.dump()};
    save["TUTO_MODE_WATCH"] = {ValueKind::Json, Json{{"marks", {false, true, false}}}.dump()};
    save["DB_COLLECTION"] = {ValueKind::Json, Json{{"lst", {{{"id", 0}, {"level", 3}}}}}.dump()};
    save["IAP_ITEM_COUNT"] = {ValueKind::Json, Json{{"lstIapItemTracks", Json::array()}}.dump()};
    Json data = {{"lstGameModeDatas", Json::array()}};
    // Eight modes of a hundred levels give 800 records in one value. SQLite spreads a value this
    // long over a chain of overflow pages, so damage to any of them can cost the whole entry.
    for (int mode = 0; mode < 8; ++mode) {
        Json levels = Json::array();
        for (int l = 1; l <= 100; ++l)
            levels.push_back(
                {{"level", l}, {"tickBox", l < 30 ? "isPushOnTick" : "isNoPushOnTick"}, {"isShoot", false}});
        data["lstGameModeDatas"].push_back({{"lstLevelInfo", levels}});
    }
    save["DATA"] = {ValueKind::Json, data.dump()};
    return save;
}

// The store is closed when this returns, so the caller can read and overwrite the file without an
// open connection. A failed ASSERT leaves only this helper, not the test that called it.
void WriteSave(const fs::path& file, const std::map<std::string, StoredValue>& save) {
    auto store = SqliteKeyValueStore::Open(file);
    ASSERT_NE(store, nullptr);
    for (const auto& [key, value] : save) ASSERT_TRUE(store->Put(key, value));
}

// The kind counts too: the number 1 saved as a Bool is not the same entry as 1 saved as an Int.
bool SameValue(const StoredValue& a, const StoredValue& b) {
    return a.kind == b.kind && a.value == b.value;
}

// Keys whose row a plain query on the damaged file still answers with the saved value.
std::vector<std::string> KeysThatStillRead(const fs::path& file,
                                           const std::map<std::string, StoredValue>& save) {
    sqlite3* db = nullptr;
    std::vector<std::string> readable;
    // With immutable=1 SQLite takes no locks and does not look for a journal or WAL, and mode=ro
    // forbids writes. The probe therefore leaves the damaged file and its folder as they were for
    // the recovery that follows.
    const std::string uri = "file:" + file.string() + "?mode=ro&immutable=1";
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &st, nullptr) == SQLITE_OK) {
            for (const auto& [key, value] : save) {
                sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
                // On a damaged page the step returns an error instead of a row, and the key is
                // simply not listed. The loop goes on, since other keys may be on intact pages.
                if (sqlite3_step(st) == SQLITE_ROW) {
                    bool same = false;
                    // The column type is checked before the value because SQLite converts on
                    // request: a text such as "12" would otherwise read as the integer 12 and pass
                    // as intact.
                    if (auto* i = std::get_if<int64_t>(&value.value))
                        same =
                            sqlite3_column_type(st, 0) == SQLITE_INTEGER && sqlite3_column_int64(st, 0) == *i;
                    else if (auto* s = std::get_if<std::string>(&value.value))
                        same = sqlite3_column_type(st, 0) == SQLITE_TEXT &&
                               std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                                           sqlite3_column_bytes(st, 0)) == *s;
                    if (same) readable.push_back(key);
                }
                // The statement is reused for each key, and SQLite refuses to bind a new one until
                // it has been reset, also after a failed step.
                sqlite3_reset(st);
            }
        }
        sqlite3_finalize(st);
    }
    // Runs even when opening failed, because SQLite usually hands out a handle in that case too,
    // and it has to be released.
    sqlite3_close_v2(db);
    return readable;
}

// The page number of the root of a table or index, read before the damage.
size_t RootPage(const fs::path& file, const char* name) {
    // Returns 0 when the name is not found or the file cannot be read. SQLite numbers pages from
    // 1, so 0 cannot be mistaken for a real page.
    sqlite3* db = nullptr;
    size_t page = 0;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE name = ?1", -1, &st, nullptr);
        sqlite3_bind_text(st, 1, name, -1, SQLITE_STATIC);
        if (sqlite3_step(st) == SQLITE_ROW) page = static_cast<size_t>(sqlite3_column_int64(st, 0));
        sqlite3_finalize(st);
    }
    sqlite3_close_v2(db);
    return page;
}

// One way to damage the file. When root is set it decides the position, and where and pageAligned
// have no effect.
struct Damage {
    const char* name;
    double where;      // share of the file's length at which the damage starts...
    bool pageAligned;  // ...on a page boundary, or straddling two pages
    uint32_t seed;
    const char* root = nullptr;  // or: over the root page of this table or index
};

class DamagedSave : public ::testing::TestWithParam<Damage> {};

// Random bytes over 4 KB of a real save: the file is set aside unchanged, and every entry that
// still reads with its saved value is in the fresh store, which keeps them across a restart.
TEST_P(DamagedSave, KeepsEveryEntryThatStillReads) {
    const Damage& d = GetParam();
    TempDir dir;
    const fs::path file = dir.path() / "prefs.db";
    const auto save = GameLikeSave();
    ASSERT_EQ(save.size(), 39u);
    WriteSave(file, save);

    std::string bytes = ReadAll(file);
    // More than eight pages ensures that 4 KB of damage leaves a good part of the file intact.
    ASSERT_GT(bytes.size(), 8u * 4096) << "the save should span many pages";
    size_t at = static_cast<size_t>(d.where * static_cast<double>(bytes.size()));
    // For a file of 100,000 bytes and a share of 0.5, the start is 50,000, rounded down to page
    // offset 49,152. The straddling case adds 1,500 and so ruins the last 2,596 bytes of that page
    // and the first 1,500 of the next.
    at = d.pageAligned ? at / 4096 * 4096 : at / 4096 * 4096 + 1500;
    if (d.root) {
        const size_t page = RootPage(file, d.root);
        // Rejects 0, which means not found, and page 1, which holds the file header and the
        // schema. Without those the file would not open as a database at all.
        ASSERT_GT(page, 1u);
        // Pages count from 1 but offsets from 0, so page 3 starts at byte 8,192.
        at = (page - 1) * 4096;
    }
    // The fixed seed makes the same bytes in each run, so a failing case can be repeated.
    std::mt19937 random(d.seed);
    // The second bound keeps damage near the end inside the file, whose length must not change.
    for (size_t i = at; i < at + 4096 && i < bytes.size(); ++i) bytes[i] = static_cast<char>(random() & 0xff);
    WriteAll(file, bytes);
    // Has to happen before recovery, which moves the damaged file aside and puts a fresh one under
    // the same name.
    const std::vector<std::string> stillRead = KeysThatStillRead(file, save);

    engine::LogCapture log;
    std::unique_ptr<engine::KeyValueStore> store = SqliteKeyValueStore::OpenOrRecover(file);
    // Recovery must give back a store on disk. Another kind of store could answer the same calls,
    // yet would not keep the entries across the restart tested below.
    ASSERT_NE(dynamic_cast<SqliteKeyValueStore*>(store.get()), nullptr);
    ASSERT_TRUE(log.Contains("prefs.db.corrupt-", engine::LogLevel::Error)) << "the damage should be found";

    const std::vector<std::string> kept = store->Keys();
    for (const std::string& key : stillRead) {
        auto value = store->Find(key);
        ASSERT_TRUE(value.has_value()) << key << " still read in the damaged file";
        EXPECT_TRUE(SameValue(*value, save.at(key))) << key;
    }
    // Nothing damaged comes across as a value the game never saved.
    for (const std::string& key : kept) {
        ASSERT_TRUE(save.count(key)) << key;
        EXPECT_TRUE(SameValue(*store->Find(key), save.at(key))) << key;
    }
    // Recovery may find more than the probe did. The probe looks keys up through the index, so
    // with a ruined index it finds few or none, while the rows in the table are intact.
    EXPECT_GE(kept.size(), stillRead.size());
    EXPECT_TRUE(
        log.Contains("Recovered " + std::to_string(kept.size()) + " saved keys from the damaged store"));
    // The loss message is expected only if something is missing, since damage can also hit unused
    // space or an index.
    if (kept.size() < save.size()) {
        EXPECT_TRUE(log.Contains("could not be read", engine::LogLevel::Error));
    }

    int copies = 0;
    for (auto& e : fs::directory_iterator(dir.path())) {
        const std::string name = e.path().filename().string();
        // SQLite's -wal and -shm side files may be set aside under the same prefix. They are not
        // copies of the database, so they are left out of the count.
        if (name.rfind("prefs.db.corrupt-", 0) == 0 && name.find("-wal") == std::string::npos &&
            name.find("-shm") == std::string::npos) {
            ++copies;
            // Comparing inside EXPECT_TRUE keeps a mismatch from printing the whole binary file.
            EXPECT_TRUE(ReadAll(e.path()) == bytes) << "the damaged file must be kept unchanged";
        }
    }
    EXPECT_EQ(copies, 1);

    // Closes the recovered store first, so the reopened one sees what is on disk and not the state
    // of a live connection.
    store.reset();
    auto reopened = SqliteKeyValueStore::Open(file);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->Keys(), kept);
}

// The last argument names each case after its damage. GoogleTest requires these names to be unique
// and made of letters, digits and underscores. The index name in the last case is the one SQLite
// itself gives to the automatic index of a unique or primary key.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedSave,
                         ::testing::Values(Damage{"MiddlePage", 0.5, true, 1},
                                           Damage{"StraddlingTwoPages", 0.5, false, 2},
                                           Damage{"EarlyPage", 0.2, true, 3},
                                           Damage{"LatePage", 0.85, true, 4},
                                           // Every lookup by key fails, yet the table itself still reads.
                                           Damage{"KeyIndex", 0, true, 5, "sqlite_autoindex_prefs_1"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A larger table spans many pages; losing one of them in the middle loses only its own rows,
// and the log counts them.
TEST(DamagedSaveTable, LosesOnlyTheRowsOfTheDamagedPage) {
    TempDir dir;
    const fs::path file = dir.path() / "prefs.db";
    // Keys run from K1000 to K1399. All have four digits, so sorting them as text is the same as
    // sorting by number, and the last key is known.
    constexpr int kKeys = 400;
    {
        auto store = SqliteKeyValueStore::Open(file);
        ASSERT_NE(store, nullptr);
        for (int i = 0; i < kKeys; ++i)
            store->SetString("K" + std::to_string(1000 + i), std::string(200, 'a' + i % 26));
    }
    std::string bytes = ReadAll(file);
    // A leaf page of the table (type byte 13) in the middle of the file.
    const size_t pages = bytes.size() / 4096;
    // Zero stands for not found, which is unambiguous because the search starts in the middle of
    // the file. Leaf pages of an index have type 10 and are passed over, so the damage hits rows
    // and not the index.
    size_t leaf = 0;
    for (size_t p = pages / 2; p < pages && !leaf; ++p)
        if (bytes[p * 4096] == 13) leaf = p;
    ASSERT_NE(leaf, 0u);
    std::mt19937 random(7);
    for (size_t i = leaf * 4096; i < (leaf + 1) * 4096; ++i) bytes[i] = static_cast<char>(random() & 0xff);
    WriteAll(file, bytes);

    engine::LogCapture log;
    auto store = SqliteKeyValueStore::OpenOrRecover(file);
    ASSERT_NE(dynamic_cast<SqliteKeyValueStore*>(store.get()), nullptr);
    const std::vector<std::string> kept = store->Keys();
    const int lost = kKeys - static_cast<int>(kept.size());
    EXPECT_GT(lost, 0);
    // Each row holds a value of 200 bytes, so a page of 4,096 has room for at most 20. A loss of
    // 40 or more would mean that recovery gave up on intact pages.
    EXPECT_LT(lost, 40) << "one page holds a handful of these rows";
    for (const std::string& key : kept) {
        // The key tells which value it must have: K1027 gives 27, and 27 % 26 = 1, so its text is
        // 200 times 'b'.
        const int i = std::stoi(key.substr(1)) - 1000;
        EXPECT_EQ(store->GetString(key), std::string(200, 'a' + i % 26)) << key;
    }
    // The rows after the damaged page are there too, not just those before it.
    EXPECT_EQ(kept.back(), "K" + std::to_string(1000 + kKeys - 1));
    // The recovered and lost counts must add up to all 400 rows, so recovery has to know how many
    // rows it failed to read.
    EXPECT_TRUE(log.Contains("Recovered " + std::to_string(kept.size()) +
                                 " saved keys from the damaged store; " + std::to_string(lost) +
                                 " entries could not be read and are lost",
                             engine::LogLevel::Error));
}

// Entries are carried over only when their value fits their kind; the rest are counted as lost.
TEST(SavedEntries, OnlyEntriesThatFitTheirKindAreRead) {
    TempDir dir;
    const fs::path file = dir.path() / "prefs.db";
    {
        auto store = SqliteKeyValueStore::Open(file);
        ASSERT_NE(store, nullptr);
        store->SetInt("COIN", 250);
        store->SetJson("GEM_MONTH", Json{{"lstGemMonth", {1, 2}}});
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // Written with plain SQL, since these rows go around the store's typed setters. They cover a
    // value that does not parse, a text stored under a number kind, and a kind that does not
    // exist.
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO prefs VALUES('BAD_JSON', 'json', '{not json');"
                           "INSERT INTO prefs VALUES('BAD_INT', 'int', 'twelve');"
                           "INSERT INTO prefs VALUES('BAD_KIND', 'colour', 3);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    engine::LogCapture log;
    // The file itself is intact here, so the entries are rejected by their content and not by a
    // read error.
    auto memory = SqliteKeyValueStore::ReadIntoMemory(file);
    ASSERT_NE(memory, nullptr);
    // Exactly the two good keys may appear. A bad row must not turn up with a default value such
    // as 0.
    EXPECT_EQ(memory->Keys(), (std::vector<std::string>{"COIN", "GEM_MONTH"}));
    EXPECT_EQ(memory->GetInt("COIN"), 250);
    EXPECT_EQ(memory->GetJson("GEM_MONTH"), (Json{{"lstGemMonth", {1, 2}}}));
    EXPECT_TRUE(log.Contains("3 entries could not be read and are lost", engine::LogLevel::Error));
}

}  // namespace
