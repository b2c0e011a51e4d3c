// The daily reward's once-a-day check in the real gameplay scene, on a clock moved back: a day
// already claimed does not open again, and the record of the days offered is read back at the
// next start.
#include <gtest/gtest.h>

#include "engine/base/DateTime.h"
#include "game/foundation/DBController.h"
#include "game/foundation/DataStore.h"
#include "game/ui/PopUpController.h"
#include "game/ui/PopupDailyReward.h"
#include "tests/scenes/GamePlayTestFixture.h"

namespace {

using engine::DateTime;
using gameplaytest::GamePlayScene;

TEST(DailyRewardClock, ADayClaimedDoesNotOpenAgainAfterALaunchOnTheDayBefore) {
    GamePlayScene g;
    ASSERT_NE(g.board, nullptr);
    DBController& db = *DBController::Instance();
    PopUpController& popUps = *engine::FindObjectOfType<PopUpController>(true);
    db.DATE_OPEN_APP = DateTime::FromYMD(2026, 6, 15).Ticks();
    auto launch = [&](const DateTime& at) {
        engine::Clock::SetUtcNowForTests(at);
        popUps.CheckDateOpen();
        const bool opened = popUps.popupDailyReward->IsOpen();
        if (opened) {
            popUps.HideDailyReward();
            g.h.RunFor(1.f);
        }
        return opened;
    };
    EXPECT_TRUE(launch(DateTime::FromYMD(2026, 6, 15, 9, 0)));
    EXPECT_FALSE(launch(DateTime::FromYMD(2026, 6, 14, 9, 0)));
    // The next start reads the days offered back.
    {
        DataStore again(g.h.store());
        again.RunStartUp();
        EXPECT_EQ(again.DAILY_REWARD_DAYS.Get(), db.DAILY_REWARD_DAYS.Get());
        EXPECT_EQ(again.DATE_OPEN_APP.Get(), DateTime::FromYMD(2026, 6, 15).Ticks());
    }
    EXPECT_FALSE(launch(DateTime::FromYMD(2026, 6, 15, 18, 0)));
    EXPECT_TRUE(launch(DateTime::FromYMD(2026, 6, 16, 9, 0)));
    engine::Clock::SetUtcNowForTests(std::nullopt);
}

// A save from before the record: the key is absent, nothing is written for it at start, and the
// check goes on as it always did.
TEST(DailyRewardClock, ASaveWithoutTheRecordStartsWithNoDaysOffered) {
    engine::MemoryKeyValueStore store;
    store.SetInt64("DATE_OPEN_APP", DateTime::FromYMD(2026, 6, 15).Ticks());
    DataStore db(store);
    db.RunStartUp();
    EXPECT_FALSE(store.HasKey("DAILY_REWARD_DAYS"));
    EXPECT_TRUE(db.DAILY_REWARD_DAYS.Get().lstOfferedDays.empty());
    EXPECT_FALSE(db.DAILY_REWARD_DAYS.Get().skipNextDay);
}

}  // namespace
