// A won game in the real gameplay scene with its win popup: the board books the whole win when it
// decides it and the popup only shows it; killed with SIGKILL between two writes of the win, the
// next start finds the whole win (its coins with the level, the journey collection's level or the
// daily day it unlocks) or none of it; and the balance stays within its range.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "engine/base/Log.h"
#include "engine/store/DataFolder.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/SqliteKeyValueStore.h"
#include "game/board/IDailyWinBooker.h"
#include "game/foundation/DBController.h"
#include "game/levels/DailyLevelState.h"
#include "game/modes/DailyModeDataController.h"
#include "game/ui/PopUpController.h"
#include "game/ui/PopUpWin.h"
#include "tests/engine/store/ChildProcess.h"
#include "tests/game/foundation/KillTrapStore.h"
#include "tests/scenes/GamePlayTestFixture.h"

namespace {

namespace fs = std::filesystem;

struct WinKill {
    const char* name;
    PlayMode mode;
    const char* key;  // the write the game is killed at
    int nth;
};

// What the next start finds of the win.
struct Found {
    int coin = 0;
    int level = 0;            // LEVEL, the newest unlocked level
    int collectionLevel = 0;  // the first journey collection's level
    bool dayWon = false;      // daily entry 0
};

Found Read(const fs::path& file) {
    Found f;
    auto store = engine::SqliteKeyValueStore::Open(file);
    EXPECT_NE(store, nullptr);
    if (!store) return f;
    DataStore db(*store);
    db.RunStartUp();
    f.coin = db.COIN.Get();
    f.level = db.LEVEL.Get();
    f.collectionLevel = db.DB_COLLECTION->data.empty() ? 0 : db.DB_COLLECTION->data[0].level;
    f.dayWon = !db.DAILY_DATA->lstDailyDatas.empty() && db.DAILY_DATA->lstDailyDatas[0].IsFinished;
    return f;
}

// Every goal of the loaded level counts as met, so the next placement wins it.
void MeetTheGoals(BoardController& board) {
    for (GemCondition& target : board.LstGemTarget()) target.value = 0;
    board.SetCollectGemCount(0);
    board.SetScoreMission(1000000);
}

// Starts a game of `mode` (level 1, the first journey collection, daily entry 0) over `store` and
// plays it to its first tray; false when the scene did not come up.
bool StartGame(engine::Harness& h, engine::KeyValueStore& store, PlayMode mode) {
    engine::PlayerPrefs::SetStore(&store);
    GameConst::Reset();
    GameState::Reset();
    GameState::playMode = mode;
    GameState::currentLevel = 1;
    GameState::journeyCollection = 0;
    GameState::journeyLevel = 1;
    GameState::dailyMonthIndex = 0;
    DailyLevelState::levelId = 1;
    DailyLevelState::dailyDataIndex = 0;
    EventHub::Clear();
    engine::UISystem::Install(h.engine());
    engine::TweenManager::Instance().AttachToEngine();
    engine::EventSystem::current().Reset();
    scenes::RegisterAllScenes(h.engine());
    testsupport::MarkGoalTutorialsSeen(store);
    if (!h.LoadScene("GamePlay")) return false;
    h.RunFor(6.f);  // start-up, the goal preview, the first tray
    BoardController* board = engine::FindObjectOfType<BoardController>();
    if (!board || board->IsGameOver()) return false;
    if (mode == PlayMode::DailyMode) {
        // The keeper of the daily records, as the daily screen leaves it for the run.
        if (!DailyModeDataController::Instance())
            engine::GameObject::Create("DailyModeDataController").AddComponent<DailyModeDataController>();
        h.Step();
        // The chosen day is entry 0 of the calendar records, not won yet.
        DBController& db = *DBController::Instance();
        DailyDataList days = db.DAILY_DATA.Get();
        if (days.lstDailyDatas.size() < 12) days.lstDailyDatas.resize(12);
        days.lstDailyDatas[0].DailyMap = 1;
        days.lstDailyDatas[0].IsFinished = false;
        db.DAILY_DATA = days;
        if (!IDailyWinBooker::current) return false;
    }
    return true;
}

// Wins the running game the way a player does: a bar is placed on a free row of the board once
// every goal counts as met. False when there was no room for it.
bool WinThroughTheBoard(engine::Harness& h) {
    BoardController* board = engine::FindObjectOfType<BoardController>();
    SpawnerController* spawner = engine::FindObjectOfType<SpawnerController>();
    if (!board || !spawner) return false;
    spawner->SpawnByIndex(0, ShapeLibrary::Shipped().FindByName("S_4_0"), 0, false);
    h.RunFor(0.4f);
    int row = -1;
    for (int r = 9; r >= 0 && row < 0; --r) {
        bool free = true;
        for (int col = 0; col < 4; ++col) free = free && !board->SlotAt(r, col)->IsFill();
        if (free) row = r;
    }
    if (row < 0) return false;
    MeetTheGoals(*board);
    engine::Ref<ShapeSpawnByData> piece = spawner->LstShape()[0];
    spawner->HideShapeByIndex(0);
    board->StartRoutine(board->PlaceShapeOnBoard(board->SlotAt(row, 0), piece), "PlaceShapeOnBoard");
    h.Step();
    return board->IsGameOver();
}

PopUpWin* WinPopUp() {
    PopUpController* popUps = engine::FindObjectOfType<PopUpController>(true);
    return popUps ? popUps->popUpWin.Get() : nullptr;
}

// The child: plays a game of the case's mode over prefs.db in `dir`, wins it, and is killed at
// the trap (or, when the trap never comes, once the win popup has finished).
[[noreturn]] void PlayAndWin(const WinKill& c, const fs::path& dir, int toParent) {
    engine::Harness h(1080, 1920);
    engine::DataFolder::SetOverride(dir);
    auto sqlite = engine::SqliteKeyValueStore::Open(dir / "prefs.db");
    if (!sqlite) _exit(2);
    store_test::KillTrapStore trap(*sqlite, toParent);
    if (!StartGame(h, trap, c.mode)) _exit(3);
    trap.Arm(c.key, c.nth);
    if (!WinThroughTheBoard(h)) _exit(4);
    // The win, its popup (which paid at its opening before) and the popup's whole sequence.
    const bool finished = h.RunUntil([] { return WinPopUp() && WinPopUp()->IsFinished(); }, 30.f);
    const char stopped = finished ? 'n' : 'x';
    if (write(toParent, &stopped, 1) != 1) _exit(6);
    for (;;) pause();
}

class WinBookingKill : public ::testing::TestWithParam<WinKill> {};

TEST_P(WinBookingKill, TheNextStartFindsTheWholeWinOrNoneOfIt) {
    const WinKill& c = GetParam();
    std::string tmpl = (fs::temp_directory_path() / "tessera-winbook-XXXXXX").string();
    const fs::path dir = mkdtemp(tmpl.data());
    // The saved state before the game: a first start's defaults.
    const Found before = Read(dir / "prefs.db");
    const store_test::ChildProcess child =
        store_test::ForkChild([&](int toParent) { PlayAndWin(c, dir, toParent); });
    ASSERT_GE(child.pid, 0);
    char stopped = 0;
    const bool got = read(child.fromChild, &stopped, 1) == 1;
    const int status = store_test::KillChild(child);
    ASSERT_TRUE(got) << "the child stopped with " << status;
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_TRUE(stopped == 'b' || stopped == 'w')
        << "the game never wrote " << c.key << " (" << stopped << ")";

    const Found after = Read(dir / "prefs.db");
    switch (c.mode) {
        case PlayMode::LevelMode: {
            // First win of level 1: 30 coins and level 2 unlocked, together.
            const bool none = after.coin == before.coin && after.level == 1;
            const bool whole = after.coin == before.coin + 30 && after.level == 2;
            EXPECT_TRUE(none || whole)
                << "coin " << before.coin << " -> " << after.coin << ", level " << after.level;
            break;
        }
        case PlayMode::Journey: {
            const bool none = after.coin == before.coin && after.collectionLevel == 1;
            const bool whole = after.coin == before.coin + 60 && after.collectionLevel == 2;
            EXPECT_TRUE(none || whole) << "coin " << before.coin << " -> " << after.coin
                                       << ", collection level " << after.collectionLevel;
            break;
        }
        default: {
            const bool none = after.coin == before.coin && !after.dayWon;
            const bool whole = after.coin == before.coin + 100 && after.dayWon;
            EXPECT_TRUE(none || whole)
                << "coin " << before.coin << " -> " << after.coin << ", day won " << after.dayWon;
            break;
        }
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
}

INSTANTIATE_TEST_SUITE_P(Modes, WinBookingKill,
                         ::testing::Values(WinKill{"LevelUnlock", PlayMode::LevelMode, "DATA", 1},
                                           WinKill{"LevelCoins", PlayMode::LevelMode, "COIN", 1},
                                           WinKill{"JourneyCoins", PlayMode::Journey, "COIN", 1},
                                           WinKill{"JourneyLevel", PlayMode::Journey, "DB_COLLECTION", 1},
                                           WinKill{"DailyCoins", PlayMode::DailyMode, "COIN", 1},
                                           WinKill{"DailyDay", PlayMode::DailyMode, "DAILY_DATA", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// The board books the win when it decides it; the popup shows that booking and pays nothing more,
// and the level it unlocked pays the replay's reward when it is won again.
TEST(WinBooking, TheBoardPaysTheWinOnceAndTheReplayPaysTheOldLevelsReward) {
    engine::Harness h(1080, 1920);
    ASSERT_TRUE(StartGame(h, h.store(), PlayMode::LevelMode));
    DBController& db = *DBController::Instance();
    const int before = db.COIN.Get();
    ASSERT_EQ(db.LEVEL.Get(), 1);
    ASSERT_TRUE(WinThroughTheBoard(h));
    // Booked at the win, before any popup: the coins and the unlock together.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("COIN"), before + 30);
    EXPECT_EQ(db.LEVEL.Get(), 2);
    ASSERT_TRUE(h.RunUntil([] { return WinPopUp() && WinPopUp()->IsFinished(); }, 30.f));
    EXPECT_EQ(WinPopUp()->txtCoinWin->text, "30");
    EXPECT_EQ(WinPopUp()->txtLevel->text, "1");
    EXPECT_EQ(WinPopUp()->Coins().granted, 30);
    EXPECT_EQ(db.COIN.Get(), before + 30);  // shown, not paid again

    // Level 1 again: no longer the newest level, so it pays the replay's 15.
    ASSERT_TRUE(StartGame(h, h.store(), PlayMode::LevelMode));
    ASSERT_TRUE(WinThroughTheBoard(h));
    EXPECT_EQ(DBController::Instance()->COIN.Get(), before + 45);
    EXPECT_EQ(DBController::Instance()->LEVEL.Get(), 2);
}

// A win on a balance near the end of its range: the balance stops at the largest int, with a
// log line, instead of wrapping round to a debt.
TEST(WinBooking, AWinOnAFullBalanceStopsAtTheLargestInt) {
    engine::Harness h(1080, 1920);
    ASSERT_TRUE(StartGame(h, h.store(), PlayMode::Journey));
    DBController& db = *DBController::Instance();
    db.COIN = 2147483647 - 10;
    engine::LogCapture log;
    ASSERT_TRUE(WinThroughTheBoard(h));
    EXPECT_EQ(db.COIN.Get(), 2147483647);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("COIN"), 2147483647);
    EXPECT_TRUE(log.Contains("The win: a coin change of 60", engine::LogLevel::Warning));
    EXPECT_EQ(db.DB_COLLECTION->data[0].level, 2);
}
