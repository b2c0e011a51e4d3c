// The end-of-game rules as tables: the count gate, interstitial eligibility, the post-win step,
// the coins of a win, the unlocks and the once-a-day check.
#include <gtest/gtest.h>

#include "engine/base/DateTime.h"
#include "game/ui/model/DailyRewardRule.h"
#include "game/ui/model/PopUpRules.h"

namespace {

using engine::DateTime;

// A positive n opens the gate when it divides the count: for n = 2, count 10 passes and count 5
// does not. Count 0 passes in every row.
TEST(CountGate, TableOverEveryAndCount) {
    // Zero needs an answer of its own, since a remainder by 0 is undefined in C++; its row expects
    // the gate open at count 0 and shut afterwards.
    const int ns[] = {-1, 0, 1, 2, 5};
    const int cs[] = {0, 1, 2, 5, 10};
    // Rows: n; columns: count.
    const bool want[5][5] = {
        {true, true, true, true, true},      // -1: always
        {true, false, false, false, false},  // 0: only at count 0
        {true, true, true, true, true},      // 1: every game
        {true, false, true, false, true},    // 2: even counts
        {true, false, false, true, true},    // 5: 0, 5, 10
    };
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j)
            EXPECT_EQ(CountGate(ns[i], cs[j]), want[i][j]) << "n=" << ns[i] << " count=" << cs[j];
}

// Eligibility and the after-win answer are separate results of the same context. In the third row
// the interstitial may show while the after-win flag stays false.
TEST(InterRules, EligibilityAndTheAfterWinFlagAcrossModes) {
    struct Case {
        PlayMode mode;
        int highest, level, daily;
        bool show, clearLevel, clearDaily, afterWin;
    };
    // Level and daily are held to the same threshold of 3: at 2 the row expects no show and its
    // own clear flag, at 3 a show and no clearing. Only the flag of the mode played is cleared.
    // The journey row is refused even with both numbers at 50.
    const Case cases[] = {
        {PlayMode::LevelMode, 0, 2, 0, false, true, false, false},  // below "lv_on_inter" 3
        {PlayMode::LevelMode, 0, 3, 0, true, false, false, true},
        {PlayMode::LevelMode, 1, 1, 0, true, false, false, false},  // beyond the first mode
        {PlayMode::DailyMode, 0, 1, 2, false, false, true, false},
        {PlayMode::DailyMode, 0, 1, 3, true, false, false, true},
        {PlayMode::ClassicNew, 0, 1, 0, true, false, false, false},
        {PlayMode::ClassicContinue, 0, 1, 5, true, false, false, true},
        {PlayMode::Journey, 2, 50, 50, false, false, false, false},
    };
    for (const Case& c : cases) {
        // Filled by position, so the order of the members matters; the last 3 is the threshold the
        // table rows are written around.
        InterContext ctx{c.mode, c.highest, c.level, c.daily, 3};
        const InterEligibility e = IsShowInter(ctx);
        const std::string at = PlayModeName(c.mode) + " H=" + std::to_string(c.highest) +
                               " L=" + std::to_string(c.level) + " D=" + std::to_string(c.daily);
        EXPECT_EQ(e.show, c.show) << at;
        EXPECT_EQ(e.clearLevelFlag, c.clearLevel) << at;
        EXPECT_EQ(e.clearDailyFlag, c.clearDaily) << at;
        EXPECT_EQ(IsInterAfterWin(ctx), c.afterWin) << at;
    }
}

// The review is tried first, then the interstitial, which needs its count gate, the permission and
// a loaded ad together.
TEST(PostWin, ReviewBeatsTheInterstitialAndTheInterstitialNeedsItsGateAndAnAd) {
    struct Case {
        int count;
        bool allowed, available;
        PostWinStep want;
    };
    // Defaults: review every 5, interstitial every 2.
    const Case cases[] = {
        {10, true, true, PostWinStep::Review},  // both gates pass: the review wins
        {5, true, true, PostWinStep::Review},  {4, true, true, PostWinStep::Interstitial},
        {4, true, false, PostWinStep::None},  // no ad loaded
        {4, false, true, PostWinStep::None},  // not allowed (the journey, or beyond the first mode)
        {3, true, true, PostWinStep::None},   // odd count
    };
    // The 5 and 2 are the review and interstitial intervals. Count 10 divides by both and gives
    // the review; count 4 divides only by 2 and gives the interstitial; count 3 divides by
    // neither.
    for (const Case& c : cases)
        EXPECT_EQ(DecidePostWin(c.count, 5, 2, c.allowed, c.available), c.want) << "count " << c.count;
}

// The granted coins and the amount reported to analytics are checked apart, because the no-ads
// bonus and the journey's doubling show up only in the first.
TEST(WinCoinsTable, FirstWinReplayDailyJourneyAndNoAds) {
    struct Case {
        PlayMode mode;
        int current, stored;
        bool noAds;
        int granted, reported;
        const char* item;
    };
    // A level is a first win when current equals stored, worth 30; an earlier one pays half, 15.
    // No-ads multiplies the grant by 1.5, so 30 becomes 45 and 15 becomes 22.5, granted as 22. The
    // journey grants 60, or 90 with no-ads, and reports 30 both times.
    const Case cases[] = {
        {PlayMode::LevelMode, 7, 7, false, 30, 30, "Mode_LevelMode_Level7"},  // first win
        {PlayMode::LevelMode, 4, 7, false, 15, 15, "Mode_LevelMode_Level4"},  // replay
        {PlayMode::LevelMode, 7, 7, true, 45, 30, "Mode_LevelMode_Level7"},
        {PlayMode::LevelMode, 4, 7, true, 22, 15, "Mode_LevelMode_Level4"},  // 22.5 rounds to even
        {PlayMode::DailyMode, 1, 1, false, 100, 100, "Mode_DailyMode"},
        {PlayMode::DailyMode, 1, 1, true, 150, 100, "Mode_DailyMode"},
        {PlayMode::Journey, 1, 1, false, 60, 30, "Mode_Journey_Level12"},
        {PlayMode::Journey, 1, 1, true, 90, 30, "Mode_Journey_Level12"},
        {PlayMode::ClassicNew, 1, 1, true, 0, 0, ""},
        {PlayMode::ClassicContinue, 1, 1, false, 0, 0, ""},
    };
    for (const Case& c : cases) {
        // The coin amounts are left at their defaults, so the table also pins those: changing a
        // default breaks these rows.
        WinCoinInput in;
        in.mode = c.mode;
        in.currentLevel = c.current;
        in.storedLevel = c.stored;
        // Set for every row but seen only in the journey's item id. The level mode id is built
        // from the current level instead.
        in.journeyLevel = 12;
        in.noAdsOwned = c.noAds;
        const WinCoins w = CoinsOfWin(in);
        EXPECT_EQ(w.granted, c.granted) << c.item;
        EXPECT_EQ(w.analyticsAmount, c.reported) << c.item;
        EXPECT_EQ(w.itemId, c.item);
    }
    // Hostile remote amounts neither wrap nor take coins away.
    WinCoinInput big;
    big.mode = PlayMode::Journey;
    // The journey doubles this to 4,000,000,000, past the 2,147,483,647 a 32-bit int can hold. A
    // wrapped result would be negative, which the check for more than 0 catches without fixing the
    // exact amount.
    big.coinFirst = 2'000'000'000;
    EXPECT_GT(CoinsOfWin(big).granted, 0);
    WinCoinInput negative;
    negative.coinFirst = -30;
    EXPECT_EQ(CoinsOfWin(negative).granted, 0);
}

// The popup shows for a new unlock or for the games gate. Most rows use a count of 1, which keeps
// the gate shut, so there the popup can come only from an unlock.
TEST(UnlockRule, DailyAndClassicOnceFromTheirThresholdThenTheGate) {
    struct Case {
        int highest, level;
        bool daily, classic;
        int count;
        bool setDaily, setClassic, show;
    };
    // The level is the one after the level just won, so 6 stands for level 5 won and 11 for level
    // 10. The thresholds are minimums, which is why 7 still opens daily. In the last row both
    // unlocks have fired already, and 40, a multiple of 20, shows the popup alone.
    const Case cases[] = {
        {0, 6, false, false, 1, true, false, true},   // level 5 won: daily opens
        {0, 6, true, false, 1, false, false, false},  // already fired: not again
        {0, 7, false, false, 1, true, false, true},   // a skipped threshold still unlocks
        {0, 11, true, false, 1, false, true, true},   // classic at level 10 won
        {0, 11, true, true, 1, false, false, false},
        {1, 6, false, false, 1, false, false, false},  // beyond the first mode: no mode unlock
        {1, 7, false, false, 20, false, false, true},  // the every-20-games gate
        {1, 11, false, false, 0, false, false, true},  // count 0 divides too
        {0, 6, true, true, 40, false, false, true},
    };
    for (const Case& c : cases) {
        // Thresholds and the gate's interval are not set here, so the rows rest on the defaults of
        // UnlockInput.
        UnlockInput in;
        in.highestModeUnlock = c.highest;
        in.level = c.level;
        in.unlockDaily = c.daily;
        in.unlockClassic = c.classic;
        in.gamePlayCount = c.count;
        const UnlockDecision d = DecideUnlock(in);
        const std::string at = "H=" + std::to_string(c.highest) + " LEVEL=" + std::to_string(c.level) +
                               " count=" + std::to_string(c.count);
        EXPECT_EQ(d.setUnlockDaily, c.setDaily) << at;
        EXPECT_EQ(d.setUnlockClassic, c.setClassic) << at;
        EXPECT_EQ(d.showPopup, c.show) << at;
    }
}

// The stored date is the moment after which the reward may open. Opening needs a clock strictly
// later than it, and the date then moves to the midnight following the current day.
TEST(DateOpen, FutureEqualPastYearEndAndLeapDay) {
    struct Case {
        const char* name;
        DateTime now, stored;
        bool open, store;
        DateTime next;  // the stored date afterwards, when stored
    };
    // In the "past" row 15:00 on 4 March is later than the stored midnight, so the reward opens
    // and 5 March is stored. "Equal" stays shut at the exact tick. At 23:59 the stored date is
    // already the next midnight, so nothing is written; "far future" is also shut, but its date
    // lies beyond that midnight and is pulled back.
    const Case cases[] = {
        {"past", DateTime::FromYMD(2026, 3, 4, 15, 0), DateTime::FromYMD(2026, 3, 4), true, true,
         DateTime::FromYMD(2026, 3, 5)},
        {"equal", DateTime::FromYMD(2026, 3, 5), DateTime::FromYMD(2026, 3, 5), false, false, {}},
        {"earlier the same night",
         DateTime::FromYMD(2026, 3, 4, 23, 59),
         DateTime::FromYMD(2026, 3, 5),
         false,
         false,
         {}},
        {"year end", DateTime::FromYMD(2026, 12, 31, 8, 0), DateTime::FromYMD(2026, 12, 31), true, true,
         DateTime::FromYMD(2027, 1, 1)},
        {"leap day", DateTime::FromYMD(2028, 2, 28, 22, 0), DateTime::FromYMD(2028, 2, 28), true, true,
         DateTime::FromYMD(2028, 2, 29)},
        {"after leap day", DateTime::FromYMD(2028, 2, 29, 1, 0), DateTime::FromYMD(2028, 2, 29), true, true,
         DateTime::FromYMD(2028, 3, 1)},
        {"first launch", DateTime::FromYMD(2026, 6, 1, 12, 0), DateTime(0), true, true,
         DateTime::FromYMD(2026, 6, 2)},
        // The clock was moved back by weeks: the saved date comes back to the next midnight.
        {"far future", DateTime::FromYMD(2026, 3, 4, 10, 0), DateTime::FromYMD(2026, 4, 20), false, true,
         DateTime::FromYMD(2026, 3, 5)},
    };
    for (const Case& c : cases) {
        // A save with no record yet of the days offered.
        const DailyRewardCheck r = CheckDailyReward(c.now.Ticks(), c.stored.Ticks(), {});
        EXPECT_EQ(r.open, c.open) << c.name;
        EXPECT_EQ(r.storeDate, c.store) << c.name;
        // The date is meaningful to the test only when the check asks for it to be stored; the
        // rows that store nothing leave next empty, and comparing it would be wrong.
        if (c.store) {
            EXPECT_EQ(r.dateOpenTicks, c.next.Ticks()) << c.name;
        }
    }
}

// Each result fed back in gives the other offer, so the two take turns: {true, false} leads to
// {false, true} and back again. With neither set, the first member goes first.
TEST(DateOpen, OfferRotationAlternatesStartingWithTheDailyOffer) {
    EXPECT_EQ(NextOfferRotation({false, false}), (OfferRotation{true, false}));
    EXPECT_EQ(NextOfferRotation({true, false}), (OfferRotation{false, true}));
    EXPECT_EQ(NextOfferRotation({false, true}), (OfferRotation{true, false}));
    // With both set there is no turn to pass on, and the pair is expected back unchanged.
    EXPECT_EQ(NextOfferRotation({true, true}), (OfferRotation{true, true}));
}

}  // namespace
