/*
 * Checks how progress is turned into a weight table and a level within it. Classic modes compare
 * the score with a best-score reference, while the level modes use score progress, gem progress or
 * the mean of both. The tests also read the log, because it shows which branch made the choice.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "game/board/model/DifficultyChoice.h"

TEST(DifficultyChoice, BestScoreBelowAThousandCountsAsAThousand) {
    struct Case {
        int stored, ref;
    };
    for (const Case& k : {Case{0, 1000}, Case{999, 1000}, Case{1000, 1000}, Case{5000, 5000}}) {
        EXPECT_EQ(BestScoreRef(k.stored), k.ref) << k.stored;
    }
}

TEST(DifficultyChoice, ClassicFollowsScoreAgainstBest) {
    struct Case {
        int score, best, level;
    };
    // The limits are ratios of 0.7 and 1.1, and a value exactly on a limit stays in the lower
    // level: 700 / 1000 gives 0 and 701 gives 1. With a best of 2000, 1400 is again 0.7, and 2300
    // is 1.15, which gives 2.
    for (const Case& k : {Case{0, 1000, 0}, Case{700, 1000, 0}, Case{701, 1000, 1}, Case{1100, 1000, 1},
                          Case{1101, 1000, 2}, Case{1400, 2000, 0}, Case{2300, 2000, 2}}) {
        for (PlayMode mode : {PlayMode::ClassicNew, PlayMode::ClassicContinue}) {
            // A new capture for each pick keeps lines logged by an earlier one from satisfying the
            // checks.
            engine::LogCapture log;
            DifficultyInputs in;
            in.playMode = mode;
            in.classicScore = k.score;
            in.bestScoreRef = k.best;
            EXPECT_EQ(ChooseDifficulty(in), (DifficultyPick{DifficultyTable::Classic, k.level})) << k.score;
            EXPECT_TRUE(log.Contains("====== score ratio classic  = "));
            EXPECT_EQ(log.Contains("==== set diff to HARD"), k.level == 2) << k.score;
        }
    }
}

TEST(DifficultyChoice, LevelsFollowMissionProgress) {
    struct Case {
        const char* what;
        bool isScore, isGem;
        int score, target, totalGems, remaining;
        DifficultyPick pick;
    };
    const auto adv = [](int i) { return DifficultyPick{DifficultyTable::Adventure, i}; };
    // Index 1 needs progress above 0.7 and no more than 1. A lone score is not clamped, so 101 of
    // 100 falls back to index 0, while in the mean a score of 300 of 100 counts as 1. Without a
    // mission the pick leaves the adventure table for level 0 of the classic one.
    for (const Case& k : {
             Case{"score at 70%", true, false, 70, 100, 0, 0, adv(0)},
             Case{"score at 71%", true, false, 71, 100, 0, 0, adv(1)},
             Case{"score at 100%", true, false, 100, 100, 0, 0, adv(1)},
             Case{"score past its target", true, false, 101, 100, 0, 0, adv(0)},
             Case{"score without a target", true, false, 500, 0, 0, 0, adv(0)},
             Case{"8 of 10 gems", false, true, 0, 0, 10, 2, adv(1)},
             Case{"7 of 10 gems", false, true, 0, 0, 10, 3, adv(0)},
             Case{"gems without a target", false, true, 0, 0, 0, 0, adv(0)},
             // The mean of the clamped parts: (1 + 0.5) / 2 = 0.75.
             Case{"score done, half the gems", true, true, 300, 100, 10, 5, adv(1)},
             Case{"score done, no gem yet", true, true, 300, 100, 10, 10, adv(0)},
             Case{"no mission", false, false, 0, 0, 0, 0, DifficultyPick{DifficultyTable::Classic, 0}},
         }) {
        for (PlayMode mode : {PlayMode::LevelMode, PlayMode::DailyMode, PlayMode::Journey}) {
            engine::LogCapture log;
            DifficultyInputs in;
            in.playMode = mode;
            in.isScore = k.isScore;
            in.isGem = k.isGem;
            in.currentScore = k.score;
            in.scoreCondition = k.target;
            in.totalGemTarget = k.totalGems;
            in.remainingGems = k.remaining;
            EXPECT_EQ(ChooseDifficulty(in), k.pick) << k.what;
            EXPECT_EQ(log.Contains("======= complexityRatio = "), k.isScore && k.isGem) << k.what;
        }
    }
}

TEST(DifficultyChoice, ProgressWithoutATargetIsZero) {
    EXPECT_EQ(ScoreProgress(100, 0), 0.f);
    EXPECT_EQ(ScoreProgress(100, -1), 0.f);
    EXPECT_EQ(GemProgress(0, 0), 0.f);
    EXPECT_EQ(GemProgress(-4, 2), 0.f);
    // (10 - 12) / 10 would be -0.2.
    EXPECT_EQ(GemProgress(10, 12), 0.f);  // more open than the target: clamped
    // Score progress may exceed 1; the choice relies on that to tell a passed target from one just
    // reached.
    EXPECT_FLOAT_EQ(ScoreProgress(150, 100), 1.5f);
}
