// The daily records' keeper in the real home scene, on a pinned clock: the calendar window's
// start it settles on is written to the store, and the win that reaches a month's target marks
// the gem as just earned for the daily screen.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/core/Harness.h"
#include "engine/store/KeyValueStore.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UISystem.h"
#include "game/foundation/DBController.h"
#include "game/foundation/EventHub.h"
#include "game/foundation/model/GameConst.h"
#include "game/foundation/model/GameState.h"
#include "game/levels/DailyLevelState.h"
#include "game/modes/DailyModeDataController.h"
#include "game/modes/model/DailyCalendar.h"
#include "scenes/SceneRegistry.h"
#include "tests/scenes/TutorialsSeen.h"

namespace {

struct Home {
    engine::Harness h{1080, 1920};

    Home() {
        GameConst::Reset();
        GameState::Reset();
        EventHub::Clear();
        engine::Clock::SetUtcNowForTests(engine::DateTime::FromYMD(2026, 6, 10, 12));
        testsupport::MarkGoalTutorialsSeen(h.store());
        testsupport::MarkDailyRewardOffered(h.store());
        engine::UISystem::Install(h.engine());
        engine::TweenManager::Instance().AttachToEngine();
        engine::EventSystem::current().Reset();
        scenes::RegisterAllScenes(h.engine());
    }
    ~Home() {
        engine::Clock::SetUtcNowForTests(std::nullopt);
        GameConst::Reset();
        GameState::Reset();
        DailyLevelState::levelId = -1;
        DailyLevelState::dailyDataIndex = 0;
    }
    void Open() {
        ASSERT_TRUE(h.LoadScene("Main"));
        h.RunFor(1.f);
        ASSERT_NE(DailyModeDataController::Instance(), nullptr);
    }
    // What the store itself holds for START_DATE (not the game's copy in memory).
    std::optional<int64_t> StoredStart() {
        const std::optional<engine::StoredValue> v = h.store().Find("START_DATE");
        if (!v || !std::holds_alternative<int64_t>(v->value)) return std::nullopt;
        return std::get<int64_t>(v->value);
    }
    DBController& Db() const { return *DBController::Instance().Get(); }
};

int64_t Ticks(int year, int month, int day) {
    return engine::DateTime::FromYMD(year, month, day).Ticks();
}

}  // namespace

// The window's start the keeper settles on when the scene opens is the one in the store: a new
// player's, an unreadable one, and one the clock has left behind.
TEST(DailyRecords, TheWindowsStartIsSavedWhenTheKeeperSettlesIt) {
    struct Case {
        const char* what;
        std::optional<int64_t> saved;
    } cases[] = {{"a new player", std::nullopt},
                 {"an unreadable date", int64_t{-5}},
                 {"a start two years back", Ticks(2024, 3, 1)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Home home;
        if (c.saved) home.h.store().Put("START_DATE", engine::StoredValue{engine::ValueKind::Long, *c.saved});
        home.Open();
        const int64_t inMemory = home.Db().START_DATE.Get();
        ASSERT_TRUE(engine::DateTime::TryFromTicks(inMemory).has_value());
        const auto start = engine::DateTime::TryFromTicks(inMemory);
        // The window holds today.
        EXPECT_LE(inMemory, Ticks(2026, 6, 10));
        EXPECT_GE(start->Year(), 2025);
        EXPECT_EQ(home.StoredStart(), inMemory);
        if (c.saved) {
            EXPECT_NE(home.StoredStart(), c.saved);
        }
    }
}

// Only the win that brings the month to its target earns the gem and marks it as just earned.
TEST(DailyRecords, TheWinThatReachesTheTargetMarksTheGemAsJustEarned) {
    struct Case {
        int winsBefore;
        bool gem;
    } cases[] = {{GameConst::dailyWinTarget - 2, false}, {GameConst::dailyWinTarget - 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.winsBefore);
        Home home;
        home.Open();
        DBController& db = home.Db();
        DailyDataList data = db.DAILY_DATA.Get();
        ASSERT_GT(data.lstDailyDatas.size(), 5u);
        data.lstDailyDatas[5].totalWin = c.winsBefore;
        db.DAILY_DATA = data;
        const int gemsBefore = db.GEM_MONTH.Get().lstGemMonth.at(5);
        GameState::dailyMonthIndex = 5;
        // June 10th, today, as the calendar finds its record.
        const daily::MonthView june =
            daily::BuildMonth(data, 2026, 6, DailyModeDataController::StartDate(db), daily::Ymd{2026, 6, 10});
        db.DAILY_DATA = data;
        const int day = june.cells.at(static_cast<size_t>(daily::SelectCell(june, 10))).dataIndex;
        ASSERT_GE(day, 0);
        DailyLevelState::dailyDataIndex = day;
        GameState::isDailyGemGot = false;
        ASSERT_TRUE(DailyModeDataController::OnDailyMapComlete(db).booked);
        EXPECT_EQ(GameState::isDailyGemGot, c.gem);
        EXPECT_EQ(db.GEM_MONTH.Get().lstGemMonth.at(5), gemsBefore + (c.gem ? 1 : 0));
    }
}
