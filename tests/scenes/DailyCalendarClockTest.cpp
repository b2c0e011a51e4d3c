// The daily screen through the real home scene on a clock that jumps: ten days of June won, one
// launch a year ahead (or in 1970, or four months ahead), then the real date again: the won days
// are still marked and the month still counts ten wins.
#include <gtest/gtest.h>

#include "engine/base/DateTime.h"
#include "engine/core/Harness.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UISystem.h"
#include "game/foundation/DBController.h"
#include "game/foundation/EventHub.h"
#include "game/foundation/model/GameConst.h"
#include "game/foundation/model/GameState.h"
#include "game/foundation/model/SystemLanguage.h"
#include "game/levels/DailyLevelState.h"
#include "game/modes/DailyModeDataController.h"
#include "game/ui/DailyScreen.h"
#include "game/ui/RealTimeCalendar.h"
#include "scenes/SceneRegistry.h"
#include "tests/scenes/TutorialsSeen.h"

namespace {

using engine::DateTime;

// One harness, and so one store, serves all the launches made on the same object, which is how
// wins booked in one launch can be read back in a later one.
struct DailyHome {
    engine::Harness h{1080, 1920};

    DailyHome() {
        testsupport::MarkGoalTutorialsSeen(h.store());
        GameConst::Reset();
        GameState::Reset();
        EventHub::Clear();
        SystemLanguage::SetOverride(0);
        engine::UISystem::Install(h.engine());
        engine::TweenManager::Instance().AttachToEngine();
        engine::EventSystem::current().Reset();
        scenes::RegisterAllScenes(h.engine());
    }
    ~DailyHome() {
        // The clock override is not part of the harness and would outlast it, so it is lifted
        // here; otherwise the next test would run on this one's date.
        engine::Clock::SetUtcNowForTests(std::nullopt);
        SystemLanguage::SetOverride(std::nullopt);
        GameConst::Reset();
        GameState::Reset();
        DailyLevelState::levelId = -1;
        DailyLevelState::dailyDataIndex = 0;
    }
    // A launch on `at` that comes home on the daily screen.
    void Launch(const DateTime& at) {
        // The clock is moved before the scene loads, so whatever reads the date while loading
        // already sees `at`.
        engine::Clock::SetUtcNowForTests(at);
        testsupport::MarkDailyRewardOffered(h.store());
        GameState::playMode = PlayMode::DailyMode;
        GameState::isBackToHome = true;
        ASSERT_TRUE(h.LoadScene("Main"));
        h.RunFor(2.f);
        ASSERT_NE(Screen(), nullptr);
    }
    DailyScreen* Screen() const { return engine::FindObjectOfType<DailyScreen>(); }
    RealTimeCalendar& Calendar() const { return *Screen()->calendar; }
    DBController& Db() const { return *DBController::Instance().Get(); }
    // SelectCell turns a day of the month into its position in the month's grid; the same position
    // indexes the day views here and the cells of View(). Needs a Launch first, since Screen() is
    // dereferenced unchecked.
    const CalendarDay& Cell(int day) const {
        return Calendar().lstDays[static_cast<size_t>(daily::SelectCell(Calendar().View(), day))];
    }
};

TEST(DailyCalendarClock, WonDaysAndTheirCountOutliveALaunchOnAWrongClock) {
    // On the 12th, days 1 to 10 are past and days 11 and 12 stay unwon for the marks check.
    const DateTime real = DateTime::FromYMD(2026, 6, 12, 12, 0);
    const DateTime wrong[] = {DateTime::FromYMD(2027, 6, 12, 12, 0), DateTime::FromYMD(1970, 1, 1, 12, 0),
                              DateTime::FromYMD(2026, 10, 12, 12, 0)};
    for (const DateTime& elsewhere : wrong) {
        // A new home for each wrong date, so no case starts with the wins of the one before.
        DailyHome d;
        d.Launch(real);
        for (int day = 1; day <= 10; ++day) {
            // The win is booked from these statics rather than from arguments, so both are set
            // before the call. Months count from zero: 5 is June.
            GameState::dailyMonthIndex = 5;
            DailyLevelState::dailyDataIndex =
                d.Calendar()
                    .View()
                    .cells[static_cast<size_t>(daily::SelectCell(d.Calendar().View(), day))]
                    .dataIndex;
            ASSERT_TRUE(DailyModeDataController::OnDailyMapComlete(d.Db()).booked) << day;
        }
        // Nothing is played on the wrong date; loading the home scene there is the whole
        // disturbance.
        d.Launch(elsewhere);
        d.Launch(real);
        // Two days past the last win are checked too: marks shifted by one day would fail at day 1
        // and day 11.
        for (int day = 1; day <= 12; ++day)
            EXPECT_EQ(d.Cell(day).solvedMark->activeSelf(), day <= 10)
                << elsewhere.ToIsoString() << " day " << day;
        EXPECT_EQ(d.Screen()->txtTotalWin->text, "10") << elsewhere.ToIsoString();
        // The label above is what the player reads, this the record itself.
        EXPECT_EQ(daily::MonthWins(d.Db().DAILY_DATA.Get(), 5), 10) << elsewhere.ToIsoString();
    }
}

}  // namespace
