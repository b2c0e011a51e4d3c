/*
 * Runs DataStore through whole start-ups and checks both the values it exposes and what it leaves
 * in the key-value store. The usual path is to seed a store, build a DataStore on it, call
 * RunStartUp, then compare slots, stored text and captured log lines. A restart is imitated by
 * building a second DataStore on the same store, so anything that was not written through is lost.
 * Default dates come from the process-wide clock, which the fixture pins. The crash test uses a
 * SQLite file and a forked child instead, because its data has to outlive a killed process.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <set>

#include "engine/base/DateTime.h"
#include "engine/base/Log.h"
#include "engine/store/MemoryKeyValueStore.h"
#include "engine/store/SqliteKeyValueStore.h"
#include "game/foundation/DataStore.h"
#include "tests/engine/store/ChildProcess.h"

namespace fs = std::filesystem;
using engine::DateTime;

namespace {

class DataStoreTest : public ::testing::Test {
protected:
    // With 18:30 as the time of day, a DATE_OPEN_APP stored without being cut to the day would
    // differ from the midnight ticks that the tests expect.
    void SetUp() override { engine::Clock::SetUtcNowForTests(DateTime::FromYMD(2026, 1, 15, 18, 30, 0)); }
    // The override is global, so leaving it set would carry the fixed date into tests that run
    // after this fixture.
    void TearDown() override { engine::Clock::SetUtcNowForTests(std::nullopt); }

    std::string StoredText(const std::string& key) { return mem.GetString(key, "<missing>"); }

    // GoogleTest builds a new fixture object for each test, so this store starts empty every time.
    // Tests that need a fresh store for each row of a table create their own inside the loop.
    engine::MemoryKeyValueStore mem;
};

// Progress in which the first `open` levels of each listed mode are unlocked.
DATA Progress(std::initializer_list<int> openPerMode) {
    // Modes beyond the list keep what the default gives them. The list must not be longer than
    // lstGameModeDatas, since m indexes it directly.
    DATA d = DATA::Default();
    int m = 0;
    for (int open : openPerMode) {
        // The level's own number is compared, not its position: with open = 30 the levels numbered
        // up to 30 are unlocked and the rest locked, and 0 locks the whole mode.
        for (auto& l : d.lstGameModeDatas[m].lstLevelInfos)
            l.tickBox = l.level <= open ? kTickUnlocked : kTickLocked;
        ++m;
    }
    return d;
}

// Sums the comparison as 0 or 1. The result says how many levels are open, not which ones.
int Unlocked(const GAME_MODE_DATA& m) {
    int n = 0;
    for (auto& l : m.lstLevelInfos) n += l.tickBox == kTickUnlocked;
    return n;
}

}  // namespace

TEST_F(DataStoreTest, FirstStartWritesEveryDefault) {
    engine::LogCapture log;
    DataStore db(mem);
    db.RunStartUp();

    // The expected keys come from the slots themselves, so a slot that start-up fails to write
    // shows up as a difference between the two sets.
    std::set<std::string> expected;
    for (SavedSlot* s : db.RegistrationOrder()) expected.insert(s->Key());
    // A set silently merges equal keys, so the fixed count also catches two slots that share one
    // key.
    EXPECT_EQ(expected.size(), 34u);
    // LEVEL is written by start-up but is not a registered slot, so it has to be added by hand.
    expected.insert("LEVEL");
    const auto keys = mem.Keys();
    EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()), expected);

    EXPECT_EQ(db.COIN, 100);
    EXPECT_EQ(db.ROTATE_STOCK, 1);
    EXPECT_EQ(db.SUFFLE_STOCK, 1);
    EXPECT_EQ(db.LEVEL, 1);
    EXPECT_EQ(db.HIGHEST_MODE_UNLOCK, 0);

    // On 15 January 2026 a new save gets the first day of the month before, 1 December 2025, as
    // START_DATE, and the current day at midnight as DATE_OPEN_APP.
    const int64_t dec1 = DateTime::FromYMD(2025, 12, 1).Ticks();
    const int64_t jan15 = DateTime::FromYMD(2026, 1, 15).Ticks();
    struct Row {
        const char* key;
        std::string stored;
    };
    // Numbers, flags and records are all compared as text, so one table covers every kind. The
    // JSON rows also fix the field names and their order, on which saved games depend.
    const Row rows[] = {
        {"COIN", "100"},
        {"IS_SOUND", "1"},
        {"IS_VIBRATE", "1"},
        {"IS_SHOW_TUTORIAL", "0"},
        {"FIRST_OPEN", "1"},
        {"LEVEL_CLASSIC", "1"},
        {"LEVEL", "1"},
        {"START_DATE", std::to_string(dec1)},
        {"DATE_OPEN_APP", std::to_string(jan15)},
        {"IS_REWARD_FIRST", "0"},
        {"GEM_MONTH", R"({"lstGemMonth":[0,0,0,0,0,0,0,0,0,0,0,0]})"},
        {"RANDOM_OFFER_BUNDLE", R"({"lstOfferBundleAvailable":[0,1,2,3]})"},
        {"DAILY_DATA",
         R"({"lstDailyDatas":[{"Month":1,"Year":1,"IsFinished":false,"DailyMap":0,"totalWin":0}],"LastGenerateMap":0})"},
    };
    for (const Row& r : rows) {
        auto v = mem.Find(r.key);
        // Stops the test here if the key is absent, because v is dereferenced just below.
        ASSERT_TRUE(v) << r.key;
        // Flags are held as integers too, which is why IS_SOUND is expected as "1". A value that
        // is neither an integer nor a string would make std::get throw and fail the test.
        std::string text = std::holds_alternative<int64_t>(v->value)
                               ? std::to_string(std::get<int64_t>(v->value))
                               : std::get<std::string>(v->value);
        EXPECT_EQ(text, r.stored) << r.key;
    }
    EXPECT_EQ(db.SAVE_BOARD.Get(), SaveBoardModel::Empty());
    EXPECT_EQ(db.GAME_DATA.Get(), DATA::Default());
    EXPECT_EQ(mem.GetString("DATA"), RecordToJsonText(DATA::Default()));
    EXPECT_TRUE(log.Contains("======= date open app  = " + std::to_string(jan15)));
}

TEST_F(DataStoreTest, StartPreviousMonthWrapsTheYear) {
    struct Case {
        DateTime now;
        DateTime start;
    };
    // The rows cover a step back over New Year, a 31st whose previous month has no such day, and a
    // date that is already the first of its month at midnight.
    const Case cases[] = {
        {DateTime::FromYMD(2026, 1, 15), DateTime::FromYMD(2025, 12, 1)},
        {DateTime::FromYMD(2025, 3, 31, 23, 59, 59), DateTime::FromYMD(2025, 2, 1)},
        {DateTime::FromYMD(2024, 12, 1), DateTime::FromYMD(2024, 11, 1)},
    };
    for (const Case& c : cases) {
        // Replaces the fixture's time before the DataStore is built and started, since a fresh
        // store takes both dates from the clock. TearDown later removes whichever override is in
        // force.
        engine::Clock::SetUtcNowForTests(c.now);
        engine::MemoryKeyValueStore fresh;
        DataStore db(fresh);
        db.RunStartUp();
        EXPECT_EQ(db.START_DATE, c.start.Ticks()) << c.now.ToIsoString();
        EXPECT_EQ(db.DATE_OPEN_APP, c.now.Date().Ticks()) << c.now.ToIsoString();
    }
}

TEST_F(DataStoreTest, ExistingValuesAreKeptAndOnlyMissingKeysGetDefaults) {
    mem.SetInt("COIN", 7);
    mem.SetBool("IS_SOUND", false);
    // 42 ticks is far from any default but still a valid date, so start-up has to keep it and not
    // work out a new one.
    mem.SetInt64("START_DATE", 42);
    mem.SetString("DATA", RecordToJsonText(Progress({100, 30})));
    DataStore db(mem);
    db.RunStartUp();
    EXPECT_EQ(db.COIN, 7);
    EXPECT_EQ(mem.GetInt("COIN"), 7);
    EXPECT_FALSE(db.IS_SOUND);
    EXPECT_EQ(db.START_DATE, 42);
    EXPECT_EQ(db.ROTATE_STOCK, 1);
    // LEVEL was not seeded; both numbers are derived from DATA. Mode 0 is fully open and mode 1 is
    // open up to level 30, which gives a zero-based highest mode of 1 and a level of 30.
    EXPECT_EQ(db.HIGHEST_MODE_UNLOCK, 1);
    EXPECT_EQ(db.LEVEL, 30);
    EXPECT_EQ(mem.GetInt("LEVEL"), 30);
}

TEST_F(DataStoreTest, ValuesSurviveARestart) {
    {
        // The inner block destroys this DataStore before the next one is built, so only the
        // contents of mem pass from one to the other.
        DataStore db(mem);
        db.RunStartUp();
        // No save call follows any of these changes: each operator or setter has to write to the
        // store by itself. From the defaults, 100 + 250 gives 350 coins and 1 - 1 leaves a stock
        // of 0.
        db.COIN += 250;
        db.SUFFLE_STOCK -= 1;
        // Modify edits the record in place and then stores it; the restart below shows that the
        // changed flag reached the store.
        db.TUTO_MODE_WATCH.Modify([](TutoModeWatch& t) { t.isWoodSpawn = true; });
        db.GAME_DATA = Progress({100, 100, 5});
        EXPECT_EQ(db.LEVEL, 5);  // the setter recomputes the journey position
        EXPECT_EQ(db.HIGHEST_MODE_UNLOCK, 2);
    }
    DataStore again(mem);
    again.RunStartUp();
    EXPECT_EQ(again.COIN, 350);
    EXPECT_EQ(again.SUFFLE_STOCK, 0);
    EXPECT_TRUE(again.TUTO_MODE_WATCH->isWoodSpawn);
    EXPECT_EQ(again.GAME_DATA.Get(), Progress({100, 100, 5}));
    EXPECT_EQ(again.HIGHEST_MODE_UNLOCK, 2);
    EXPECT_EQ(again.LEVEL, 5);
}

TEST_F(DataStoreTest, ClassicScoreRaisesTheBestScoreOnly) {
    struct Case {
        int best, score, bestAfter;
    };
    // Each row is the best score before, the new score, and the best score after. A higher score
    // replaces the best one; a lower or equal score, or zero against zero, leaves it alone.
    const Case cases[] = {{10, 15, 15}, {10, 5, 10}, {10, 10, 10}, {0, 0, 0}};
    for (const Case& c : cases) {
        engine::MemoryKeyValueStore fresh;
        DataStore db(fresh);
        db.RunStartUp();
        // The best score has to be in place first, because assigning CUR_SCORE_CLASSIC is the step
        // that compares the two and raises BEST_SCORE.
        db.BEST_SCORE = c.best;
        db.CUR_SCORE_CLASSIC = c.score;
        EXPECT_EQ(db.BEST_SCORE, c.bestAfter);
        // Reading the store directly shows that the raised best score was saved as well, not just
        // held in memory.
        EXPECT_EQ(fresh.GetInt("BEST_SCORE"), c.bestAfter);
        EXPECT_EQ(fresh.GetInt("CUR_SCORE_CLASSIC"), c.score);
    }
}

TEST_F(DataStoreTest, GetDataIsAnIndependentCopyFromTheStore) {
    DataStore db(mem);
    db.RunStartUp();
    DATA a = db.GetData();
    // Opens the second level of the first mode in the copy only. Neither the slot nor a further
    // GetData may show it until the copy is assigned back.
    a.lstGameModeDatas[0].lstLevelInfos[1].tickBox = kTickUnlocked;
    EXPECT_EQ(db.GAME_DATA.Get(), DATA::Default());
    EXPECT_EQ(db.GetData(), DATA::Default());
    // Assignment stores the record and recomputes the position: levels 1 and 2 of the first mode
    // are now open, so LEVEL becomes 2.
    db.GAME_DATA = a;
    EXPECT_EQ(db.GetData(), a);
    EXPECT_EQ(db.LEVEL, 2);
}

// TOTAL_MODE_UNLOCK holds a number of finished modes. A value n opens all levels of the first n
// modes and level 1 of the next: 2 gives 100, 100, 1 and then zeros, with highest mode 2 and LEVEL
// 1. At 8 there is no next mode, so the highest index stays 7 and LEVEL is 100.
TEST_F(DataStoreTest, UpgradeFromTheOlderProgressLayout) {
    using Put = std::function<void(engine::KeyValueStore&)>;
    // n is captured by value, so each row keeps its own number after count has returned.
    auto count = [](int n) -> Put {
        return [n](engine::KeyValueStore& s) { s.SetInt("TOTAL_MODE_UNLOCK", n); };
    };
    const std::vector<int> none = {1, 0, 0, 0, 0, 0, 0, 0};  // the default: EASY level 1 only
    const std::vector<int> all = {100, 100, 100, 100, 100, 100, 100, 100};
    struct Case {
        const char* name;
        Put stored;
        bool dataAlreadySaved;  // then LEVEL is still 0 when the upgrade runs
        std::vector<int> unlockedPerMode;
        int highestMode;
        int level;
        engine::LogLevel logged;  // Info: nothing logged about the key
    };
    // Numbers outside 0 to 8 are pulled to the nearer end with a warning: 12 acts as 8 and -3 as
    // 0. A value that is not an int at all, such as text, 7.5 or 2 to the power 40, counts as 0
    // and is logged as an error.
    const Case cases[] = {
        {"0, fresh store", count(0), false, none, 0, 1, engine::LogLevel::Info},
        {"0, saved progress", count(0), true, none, 0, 1, engine::LogLevel::Info},
        {"1, fresh store", count(1), false, {100, 1, 0, 0, 0, 0, 0, 0}, 1, 1, engine::LogLevel::Info},
        // The mode in progress was open: its first level stays reached though LEVEL is 0.
        {"1, saved progress", count(1), true, {100, 1, 0, 0, 0, 0, 0, 0}, 1, 1, engine::LogLevel::Info},
        {"2, saved progress", count(2), true, {100, 100, 1, 0, 0, 0, 0, 0}, 2, 1, engine::LogLevel::Info},
        {"7, fresh store",
         count(7),
         false,
         {100, 100, 100, 100, 100, 100, 100, 1},
         7,
         1,
         engine::LogLevel::Info},
        {"7, saved progress",
         count(7),
         true,
         {100, 100, 100, 100, 100, 100, 100, 1},
         7,
         1,
         engine::LogLevel::Info},
        // Every mode done: GOD keeps all its levels.
        {"8, fresh store", count(8), false, all, 7, 100, engine::LogLevel::Info},
        {"8, saved progress", count(8), true, all, 7, 100, engine::LogLevel::Info},
        {"past the last mode", count(12), false, all, 7, 100, engine::LogLevel::Warning},
        {"negative", count(-3), false, none, 0, 1, engine::LogLevel::Warning},
        {"text", [](engine::KeyValueStore& s) { s.SetString("TOTAL_MODE_UNLOCK", "eight"); }, true, none, 0,
         1, engine::LogLevel::Error},
        {"fraction", [](engine::KeyValueStore& s) { s.SetFloat("TOTAL_MODE_UNLOCK", 7.5f); }, true, none, 0,
         1, engine::LogLevel::Error},
        {"past int", [](engine::KeyValueStore& s) { s.SetInt64("TOTAL_MODE_UNLOCK", int64_t{1} << 40); },
         true, none, 0, 1, engine::LogLevel::Error},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::MemoryKeyValueStore store;
        c.stored(store);
        // With DATA already present, start-up stores no default progress, and storing progress is
        // what would have worked out LEVEL before the upgrade.
        if (c.dataAlreadySaved) store.SetString("DATA", RecordToJsonText(DATA::Default()));
        engine::LogCapture log;
        {
            DataStore db(store);
            db.RunStartUp();
            std::vector<int> unlocked;
            // Reduces each mode to its number of open levels, so a whole progress record can be
            // compared with a short row of eight numbers.
            for (auto& m : db.GAME_DATA->lstGameModeDatas) unlocked.push_back(Unlocked(m));
            EXPECT_EQ(unlocked, c.unlockedPerMode);
            EXPECT_EQ(db.HIGHEST_MODE_UNLOCK, c.highestMode);
            EXPECT_EQ(db.LEVEL, c.level);
            // The old key has to be gone after the upgrade; if it stayed, the next start would
            // apply it again over newer progress.
            EXPECT_FALSE(store.HasKey("TOTAL_MODE_UNLOCK"));
            EXPECT_EQ(store.GetString("DATA"), RecordToJsonText(db.GAME_DATA.Get()));
            // The key must be named at the row's level and not at the other one. Rows marked Info
            // match neither level, so both checks then expect silence.
            for (engine::LogLevel level : {engine::LogLevel::Warning, engine::LogLevel::Error})
                EXPECT_EQ(log.Contains("\"TOTAL_MODE_UNLOCK\"", level), level == c.logged)
                    << static_cast<int>(level);
        }
        // The upgrade happens once: a later start leaves the progress as it was saved.
        DATA changed = RecordFromJsonText<DATA>(store.GetString("DATA"));
        // Locking the very first level gives a state that neither the upgrade nor the default
        // record produces, so a second upgrade or a reset to defaults would show.
        changed.lstGameModeDatas[0].lstLevelInfos[0].tickBox = kTickLocked;
        store.SetString("DATA", RecordToJsonText(changed));
        DataStore again(store);
        again.RunStartUp();
        EXPECT_EQ(again.GAME_DATA.Get(), changed);
    }
}

TEST_F(DataStoreTest, UnreadableRecordFallsBackToItsDefaultAndSavesIt) {
    struct Case {
        const char* key;
        std::string text;
        const char* logged;
    };
    // The damage differs by row: JSON that breaks off, a wrong type deep inside a record, a wrong
    // outermost type, and a board with no usable part. For the nested case the log has to give the
    // full path to the field.
    const Case cases[] = {
        {"DATA", "{\"lstGameModeDatas\":[", "Saved record \"DATA\" cannot be read"},
        {"DAILY_DATA", R"({"lstDailyDatas":[{"Month":"May"}]})", "DAILY_DATA.lstDailyDatas[0].Month"},
        {"GEM_MONTH", "[]", "Saved record \"GEM_MONTH\" cannot be read"},
        // A board with damaged parts keeps the rest (see the loader's tests); one with nothing usable
        // falls back.
        {"SAVE_BOARD", R"(["not", "a board"])", "Saved board"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        engine::MemoryKeyValueStore store;
        store.SetString(c.key, c.text);
        store.SetInt("COIN", 55);
        // Capturing begins after the store is seeded and before start-up, so the messages checked
        // below come from the start itself.
        engine::LogCapture log;
        DataStore db(store);
        db.RunStartUp();
        EXPECT_TRUE(log.Contains(c.logged, engine::LogLevel::Error));
        // Two messages are needed, one saying why the record could not be read and one saying that
        // its default took its place.
        EXPECT_TRUE(log.Contains("Saved record \"" + std::string(c.key) + "\" replaced by its default"));
        EXPECT_EQ(db.COIN, 55);  // the rest of the save is untouched
        EXPECT_EQ(db.LEVEL, 1);
        // All four records are checked on every row, so damage to one must leave the other three
        // at their defaults as well.
        EXPECT_EQ(db.GAME_DATA.Get(), DATA::Default());
        EXPECT_EQ(db.SAVE_BOARD.Get(), SaveBoardModel::Empty());
        EXPECT_EQ(db.GEM_MONTH.Get(), GemMonth::Default());
        EXPECT_EQ(db.DAILY_DATA.Get(), DailyDataList::Default());
        // The damaged text has to be overwritten, otherwise the same fallback would be repeated at
        // each start.
        EXPECT_NE(store.GetString(c.key), c.text);
    }
}

// A plain value saved as another kind, or out of range, would read back as 0 or
// false; start-up logs it and puts the row's default in its place.
TEST_F(DataStoreTest, UnreadablePlainValueFallsBackToItsDefaultAndSavesIt) {
    // Each row damages one key through save and reads the slot back through loaded as text, so
    // ints, flags and 64-bit ticks fit one table.
    struct Case {
        const char* key;
        std::function<void(engine::KeyValueStore&)> save;
        std::function<std::string(const DataStore&)> loaded;
        std::string expected;
    };
    const int64_t dec1 = DateTime::FromYMD(2025, 12, 1).Ticks();
    const int64_t jan15 = DateTime::FromYMD(2026, 1, 15).Ticks();
    // The rows cover text in place of a number or a flag, a fraction, and numbers out of range. 2
    // to the power 40 does not fit an int; -5 and MaxTicks + 1 lie just outside what a DateTime
    // can hold, though both fit in 64 bits.
    const Case cases[] = {
        {"COIN", [](auto& s) { s.SetString("COIN", "lots"); },
         [](auto& db) { return std::to_string(db.COIN); }, "100"},
        {"LEVEL_CLASSIC", [](auto& s) { s.SetInt64("LEVEL_CLASSIC", int64_t{1} << 40); },
         [](auto& db) { return std::to_string(db.LEVEL_CLASSIC); }, "1"},
        {"BEST_SCORE", [](auto& s) { s.SetFloat("BEST_SCORE", 3.5f); },
         [](auto& db) { return std::to_string(db.BEST_SCORE); }, "0"},
        {"IS_SOUND", [](auto& s) { s.SetString("IS_SOUND", "on"); },
         [](auto& db) { return std::to_string(db.IS_SOUND.Get()); }, "1"},
        {"START_DATE", [](auto& s) { s.SetInt64("START_DATE", -5); },
         [](auto& db) { return std::to_string(db.START_DATE); }, std::to_string(dec1)},
        {"DATE_OPEN_APP", [](auto& s) { s.SetInt64("DATE_OPEN_APP", DateTime::MaxTicks + 1); },
         [](auto& db) { return std::to_string(db.DATE_OPEN_APP); }, std::to_string(jan15)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        engine::MemoryKeyValueStore store;
        c.save(store);
        store.SetInt("ROTATE_STOCK", 4);
        engine::LogCapture log;
        DataStore db(store);
        db.RunStartUp();
        EXPECT_EQ(c.loaded(db), c.expected);
        EXPECT_TRUE(
            log.Contains("Saved key \"" + std::string(c.key) + "\" cannot be read; replaced by its default",
                         engine::LogLevel::Error));
        EXPECT_EQ(db.ROTATE_STOCK, 4);  // the rest of the save is untouched
        // The default is saved, so the next start reads it without complaint.
        engine::LogCapture again;
        DataStore next(store);
        next.RunStartUp();
        EXPECT_EQ(c.loaded(next), c.expected);
        // The search names no key, so a complaint about any saved value in the second start would
        // fail the row.
        EXPECT_FALSE(again.Contains("cannot be read"));
    }
}

namespace {

// Records which keys are written and read, in order.
class RecordingStore : public engine::MemoryKeyValueStore {
public:
    // Notes the key before passing the call on, so the list shows the order of attempts, including
    // a write the base class might refuse.
    bool Put(const std::string& key, const engine::StoredValue& value) override {
        puts.push_back(key);
        return MemoryKeyValueStore::Put(key, value);
    }
    // Find and HasKey share one list. A key looked up by both during registration would appear
    // twice and break the comparison with the expected order.
    std::optional<engine::StoredValue> Find(const std::string& key) override {
        finds.push_back(key);
        return MemoryKeyValueStore::Find(key);
    }
    bool HasKey(const std::string& key) override {
        finds.push_back(key);
        return MemoryKeyValueStore::HasKey(key);
    }
    std::vector<std::string> puts, finds;
};

}  // namespace

// The order in which a first start writes its defaults and reads every value back.
TEST_F(DataStoreTest, FirstStartRegistersThenLoadsInTheirOrders) {
    const std::vector<std::string> registration = {
        "NUM_ROTATE_USE",
        "NUM_SHUFFLE_USE",
        "WATCH_REWARD_COUNT",
        "IAP_ITEM_COUNT",
        "UNLOCK_DAILY",
        "UNLOCK_CLASSIC",
        "COIN",
        "ROTATE_STOCK",
        "SUFFLE_STOCK",
        "CUR_MODE",
        "DAILY_GAME_PLAY_COUNT",
        "IS_SOUND",
        "IS_VIBRATE",
        "IS_SHOW_TUTORIAL",
        "CUR_SCORE_CLASSIC",
        "LEVEL_CLASSIC",
        "EXP_CURRENT_CLASSIC",
        "BEST_SCORE",
        "FIRST_OPEN",
        "START_DATE",
        "DATE_OPEN_APP",
        "DAILY_DATA",
        "GEM_MONTH",
        "SAVE_BOARD",
        "RANDOM_OFFER_BUNDLE",
        "TUTO_MODE_WATCH",
        "DB_COLLECTION",
        "IS_INTER_FIRST",
        "IS_REWARD_FIRST",
        "IS_OPEN_ADS_FIRST",
        "IS_DAILY_OFFER",
        "IS_NO_ADS",
        "IS_DAILY_REWARD",
        "LEVEL",  // storing the progress record works out the journey position before saving the record
        "DATA"};
    // The order differs from registration, and three registered keys are absent: IS_INTER_FIRST,
    // IS_REWARD_FIRST and IS_OPEN_ADS_FIRST are given defaults but not read back here. DATA comes
    // last.
    const std::vector<std::string> loading = {"RANDOM_OFFER_BUNDLE",
                                              "COIN",
                                              "LEVEL_CLASSIC",
                                              "EXP_CURRENT_CLASSIC",
                                              "ROTATE_STOCK",
                                              "SUFFLE_STOCK",
                                              "IS_SOUND",
                                              "IS_VIBRATE",
                                              "IS_SHOW_TUTORIAL",
                                              "CUR_SCORE_CLASSIC",
                                              "BEST_SCORE",
                                              "START_DATE",
                                              "DAILY_DATA",
                                              "FIRST_OPEN",
                                              "DATE_OPEN_APP",
                                              "GEM_MONTH",
                                              "SAVE_BOARD",
                                              "DAILY_GAME_PLAY_COUNT",
                                              "UNLOCK_DAILY",
                                              "UNLOCK_CLASSIC",
                                              "TUTO_MODE_WATCH",
                                              "DB_COLLECTION",
                                              "NUM_ROTATE_USE",
                                              "NUM_SHUFFLE_USE",
                                              "WATCH_REWARD_COUNT",
                                              "IAP_ITEM_COUNT",
                                              "IS_DAILY_REWARD",
                                              "IS_DAILY_OFFER",
                                              "IS_NO_ADS",
                                              "CUR_MODE",
                                              "DATA"};
    RecordingStore store;
    DataStore db(store);
    db.RunStartUp();

    // Loading saves nothing: after the defaults only the journey position is written again.
    std::vector<std::string> puts = registration;
    puts.push_back("LEVEL");
    EXPECT_EQ(store.puts, puts);

    // Each registered key is asked for once; then loading reads, then the upgrade looks for the old key.
    ASSERT_GE(store.finds.size(), registration.size() - 1 + loading.size() + 1);
    std::vector<std::string> asked(store.finds.begin(), store.finds.begin() + (registration.size() - 1));
    std::vector<std::string> expectedAsked = registration;
    // Erases by position: LEVEL has to stay second to last in the registration list for this to
    // remove the right entry.
    expectedAsked.erase(expectedAsked.end() - 2);  // LEVEL is not registered
    EXPECT_EQ(asked, expectedAsked);
    std::vector<std::string> read(store.finds.begin() + asked.size(),
                                  store.finds.begin() + asked.size() + loading.size());
    EXPECT_EQ(read, loading);
    EXPECT_EQ(store.finds[asked.size() + loading.size()], "TOTAL_MODE_UNLOCK");
}

TEST_F(DataStoreTest, ProgressLackingModesIsCompletedLocked) {
    DATA shortData;
    // One mode with two open levels stands for a save that is too short. Start-up must fill it up
    // to eight modes and warn, without treating it as unreadable.
    shortData.lstGameModeDatas.push_back(GAME_MODE_DATA{{{1, kTickUnlocked}, {2, kTickUnlocked}}, false});
    mem.SetString("DATA", RecordToJsonText(shortData));
    engine::LogCapture log;
    DataStore db(mem);
    db.RunStartUp();
    EXPECT_TRUE(log.Contains("lacked level modes or levels", engine::LogLevel::Warning));
    ASSERT_EQ(db.GAME_DATA->lstGameModeDatas.size(), 8u);
    // LEVEL is still 2, so the two saved levels were kept and nothing that was filled in counts as
    // open.
    EXPECT_EQ(db.LEVEL, 2);
}

// The C++ type of the argument decides the stored kind: an int64_t is kept as Long even beside an
// int stored as Int, and a record becomes Json. These keys belong to no slot, and no start-up is
// run first.
TEST_F(DataStoreTest, GenericSaveAndLoadByType) {
    DataStore db(mem);
    db.Save("I", 3);
    db.Save("F", 1.25f);
    db.Save("L", int64_t{1} << 40);
    db.Save("S", std::string("x"));
    db.Save("B", true);
    db.Save("R", RandomOfferBundle{{2}});
    EXPECT_EQ(mem.Find("I")->kind, engine::ValueKind::Int);
    EXPECT_EQ(mem.Find("L")->kind, engine::ValueKind::Long);
    EXPECT_EQ(mem.Find("R")->kind, engine::ValueKind::Json);
    EXPECT_EQ(db.LoadDataByKey<int>("I"), 3);
    EXPECT_EQ(db.LoadDataByKey<float>("F"), 1.25f);
    EXPECT_EQ(db.LoadDataByKey<int64_t>("L"), int64_t{1} << 40);
    EXPECT_EQ(db.LoadDataByKey<std::string>("S"), "x");
    EXPECT_TRUE(db.LoadDataByKey<bool>("B"));
    EXPECT_EQ(db.LoadDataByKey<RandomOfferBundle>("R"), (RandomOfferBundle{{2}}));
    // A missing plain key reads as zero or an empty string, which a caller cannot tell from a
    // stored one. A missing record gives nullopt, so its absence can be seen.
    EXPECT_EQ(db.LoadDataByKey<int>("none"), 0);
    EXPECT_EQ(db.LoadDataByKey<std::string>("none"), "");
    EXPECT_EQ(db.LoadDataByKey<RandomOfferBundle>("none"), std::nullopt);
}

// A game that changes coins, stocks and the saved board is killed with SIGKILL;
// the next start sees every change whose setter had returned.
TEST(DataStoreCrash, ChangesThatReturnedSurviveSigkill) {
    // mkdtemp overwrites the trailing X characters in place, so the path has to be a writable
    // string and not a literal.
    std::string tmpl = (fs::temp_directory_path() / "tessera-dbkill-XXXXXX").string();
    const fs::path dir = mkdtemp(tmpl.data());
    const fs::path file = dir / "prefs.db";
    // The store is opened inside the child, after the fork, because a SQLite connection must not
    // be carried across fork.
    const store_test::ChildProcess child = store_test::ForkChild([&](int toParent) {
        auto store = engine::SqliteKeyValueStore::Open(file);
        // _exit ends the child without running the exit handlers and test reporting it inherited
        // from the parent. The codes 2 and 3 tell a failed open from a failed message.
        if (!store) _exit(2);
        DataStore db(*store);
        db.RunStartUp();
        // Sends which value changed and in which pass. It has to be called after the setter
        // returns; sent earlier, the parent would count a change that might not be stored yet.
        auto ack = [&](int32_t what, int32_t i) {
            int32_t msg[2] = {what, i};
            if (write(toParent, msg, sizeof msg) != sizeof msg) _exit(3);
        };
        // The loop has no end of its own: the child stops when it is killed or when a message
        // cannot be written.
        for (int32_t i = 1;; ++i) {
            db.COIN = 100 + i;
            ack(0, i);
            db.ROTATE_STOCK = i;
            ack(1, i);
            // Score and cell change in a single Modify, so they must be saved together. Pass i
            // flips cell i % 100, so cell 1 changes in passes 1, 101, 201 and so on.
            db.SAVE_BOARD.Modify([i](SaveBoardModel& b) {
                b.currentScore = i;
                b.boardData[i % 100].isFill = !b.boardData[i % 100].isFill;
            });
            ack(2, i);
        }
    });
    ASSERT_GE(child.pid, 0);
    // last[k] is the newest pass acknowledged for coins, stock and board in turn. Waiting for 150
    // board passes takes the cells past one full round: by then cells 1 to 50 have flipped twice
    // and the others once, so both states occur.
    int32_t last[3] = {0, 0, 0};
    int32_t msg[2];
    while (last[2] < 150 && read(child.fromChild, msg, sizeof msg) == sizeof msg) last[msg[0]] = msg[1];
    const int status = store_test::KillChild(child);
    // Confirms that the signal ended the child and not one of its own exits. Messages sent before
    // the kill may still be queued, so reading then goes on to the end; otherwise last could lag
    // more than one pass behind the file.
    ASSERT_TRUE(WIFSIGNALED(status));
    while (read(child.fromChild, msg, sizeof msg) == sizeof msg) last[msg[0]] = msg[1];
    ASSERT_GE(last[2], 150);

    auto store = engine::SqliteKeyValueStore::Open(file);
    ASSERT_NE(store, nullptr);
    DataStore db(*store);
    db.RunStartUp();
    // The write after the last acknowledged one may or may not have landed.
    EXPECT_TRUE(db.COIN == 100 + last[0] || db.COIN == 100 + last[0] + 1) << db.COIN << " vs " << last[0];
    EXPECT_TRUE(db.ROTATE_STOCK == last[1] || db.ROTATE_STOCK == last[1] + 1) << db.ROTATE_STOCK;
    // The saved score is the number of the last stored pass, and the cell check below is computed
    // from it and not from the acknowledged count.
    const int score = db.SAVE_BOARD->currentScore;
    EXPECT_TRUE(score == last[2] || score == last[2] + 1) << score << " vs " << last[2];
    // Each cell was flipped once per pass; its state must match the score reached.
    for (int c = 0; c < 100; ++c) {
        int flips = 0;
        // For a score of 150, cell 7 was flipped in passes 7 and 107 and is empty again, while
        // cell 60 was flipped once and is filled.
        for (int i = 1; i <= score; ++i) flips += i % 100 == c;
        EXPECT_EQ(db.SAVE_BOARD->boardData[c].isFill, flips % 2 == 1) << "cell " << c;
    }
    fs::remove_all(dir);
}

// Every coin change goes through one step that keeps the balance within 0 and the largest int.
TEST_F(DataStoreTest, CoinChangesSaturateAtBothEndsWithALogLine) {
    struct Case {
        int balance;
        long long change;
        int after;
        bool logged;
    };
    // A result exactly on a limit is not reported; only a cut one is. 100 - 101 would be -1 and
    // becomes 0, and 2147483600 + 100 passes the largest int. The last change is far outside int,
    // which is why the column is long long.
    const Case cases[] = {
        {100, 30, 130, false},
        {100, -100, 0, false},
        {100, -101, 0, true},
        {2147483600, 100, 2147483647, true},
        {5994, 2147483647, 2147483647, true},  // a first-win reward set to the largest int
        {2147483647, -2147483647, 0, false},
        {7, -9223372036854775807LL, 0, true},
    };
    DataStore db(mem);
    db.RunStartUp();
    for (const Case& c : cases) {
        db.COIN = c.balance;
        // Started after the balance is set, so just the messages of ChangeCoins are judged.
        engine::LogCapture log;
        EXPECT_EQ(db.ChangeCoins(c.change, "Test"), c.after) << c.balance << " + " << c.change;
        EXPECT_EQ(db.COIN.Get(), c.after);
        // The fallback of -1 keeps a missing key from passing as a saved balance of 0.
        EXPECT_EQ(mem.GetInt("COIN", -1), c.after);
        EXPECT_EQ(log.Contains("Test: a coin change of", engine::LogLevel::Warning), c.logged)
            << c.balance << " + " << c.change;
    }
}

// The saved whole numbers add and take away without wrapping round.
TEST_F(DataStoreTest, AddingToASavedNumberStopsAtTheEndOfItsRange) {
    DataStore db(mem);
    db.RunStartUp();
    // Adding 100 would pass the largest int by 93, so the sum stops at 2147483647 and the warning
    // names the key.
    db.ROTATE_STOCK = 2147483640;
    engine::LogCapture log;
    db.ROTATE_STOCK += 100;
    EXPECT_EQ(db.ROTATE_STOCK.Get(), 2147483647);
    EXPECT_TRUE(log.Contains("\"ROTATE_STOCK\"", engine::LogLevel::Warning));
    // Here the lower end is the smallest int and not 0, unlike ChangeCoins: the slot's own
    // arithmetic keeps to the range of its type and accepts a negative stock.
    db.SUFFLE_STOCK = -2147483640;
    db.SUFFLE_STOCK -= 100;
    // Written as a subtraction because 2147483648 does not fit an int, so negating that literal
    // would give a wider type.
    EXPECT_EQ(db.SUFFLE_STOCK.Get(), -2147483647 - 1);
    db.NUM_ROTATE_USE = 5;
    db.NUM_ROTATE_USE += 2;
    EXPECT_EQ(db.NUM_ROTATE_USE.Get(), 7);
}

// A balance or a stock saved below zero (an older build, a hand edit) is read as none.
TEST_F(DataStoreTest, NegativeCoinsAndStocksInTheStoreAreReadAsZero) {
    mem.SetInt("COIN", -2147477649);
    mem.SetInt("ROTATE_STOCK", -3);
    mem.SetInt("SUFFLE_STOCK", -1);
    mem.SetInt("NUM_ROTATE_USE", 4);
    engine::LogCapture log;
    DataStore db(mem);
    db.RunStartUp();
    EXPECT_EQ(db.COIN.Get(), 0);
    EXPECT_EQ(db.ROTATE_STOCK.Get(), 0);
    EXPECT_EQ(db.SUFFLE_STOCK.Get(), 0);
    // The corrected balance is also written back, so the next start finds 0 and not the negative
    // number.
    EXPECT_EQ(mem.GetInt("COIN", -1), 0);
    EXPECT_TRUE(log.Contains("\"COIN\" holds -2147477649; read as 0", engine::LogLevel::Warning));
    EXPECT_TRUE(log.Contains("\"ROTATE_STOCK\" holds -3; read as 0", engine::LogLevel::Warning));
    EXPECT_TRUE(log.Contains("\"SUFFLE_STOCK\" holds -1; read as 0", engine::LogLevel::Warning));
    EXPECT_EQ(db.NUM_ROTATE_USE.Get(), 4);
    // Values in range are read as they are, without a word.
    mem.SetInt("COIN", 250);
    engine::LogCapture quiet;
    DataStore again(mem);
    again.RunStartUp();
    EXPECT_EQ(again.COIN.Get(), 250);
    EXPECT_FALSE(quiet.Contains("read as 0"));
}
