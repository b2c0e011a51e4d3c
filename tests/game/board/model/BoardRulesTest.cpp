/*
 * Checks the board's scoring and end-of-game decisions against tables of hand-worked values: move
 * score, classic coins and experience, level won, game lost, and the counting of a cleared gem.
 * The score, win and lose tables are parameterized suites, so one test body runs once per row and
 * a new rule case is a new row. In the win and lose suites the `what` text becomes part of the
 * test name, so it must be unique within its suite and hold just letters, digits and underscores.
 * The cases share no mutable state and can run in any order.
 */
#include <gtest/gtest.h>

#include "game/board/model/BoardRules.h"

namespace {

struct ScoreCase {
    int blocks, lines, score;
};

class MoveScoreTable : public ::testing::TestWithParam<ScoreCase> {};

TEST_P(MoveScoreTable, TenPerBlockPlusTenPerBonusPoint) {
    EXPECT_EQ(MoveScore(GetParam().blocks, GetParam().lines), GetParam().score);
}

// One to four lines give 1, 3, 6 and 10 bonus points, so four blocks with three lines score (4 +
// 6) * 10 = 100. The bonus drops at five lines: (4 + 5) * 10 = 90, less than the 140 for four.
INSTANTIATE_TEST_SUITE_P(Moves, MoveScoreTable,
                         ::testing::Values(ScoreCase{4, 0, 40}, ScoreCase{4, 1, 50}, ScoreCase{4, 2, 70},
                                           ScoreCase{4, 3, 100}, ScoreCase{4, 4, 140},
                                           // Five or more lines earn their own count as bonus.
                                           ScoreCase{4, 5, 90}, ScoreCase{9, 6, 150}, ScoreCase{1, 0, 10}));

TEST(ClassicPayout, GemsTimesCoinAddTimesLines) {
    EXPECT_EQ(ClassicGemCoins(3, 2, 2), 12);
    EXPECT_EQ(ClassicGemCoins(0, 2, 4), 0);
    EXPECT_EQ(ClassicGemCoins(1, 5, 1), 5);
    // However large the remote amount, the coins stay an int and never go below zero.
    EXPECT_EQ(ClassicGemCoins(3, 2147483647, 2), 2147483647);
    // The product is 18,000,000,000, and 100 * 30,000,000 alone already passes the int limit, so
    // the result has to saturate instead of wrapping.
    EXPECT_EQ(ClassicGemCoins(100, 30000000, 6), 2147483647);
    EXPECT_EQ(ClassicGemCoins(3, -2, 2), 0);
    // Zero lines is a special case: plain doubling would give 2^0 = 1, but a move without a line
    // earns nothing.
    EXPECT_EQ(ClassicExpGain(0), 0);
    EXPECT_EQ(ClassicExpGain(1), 2);
    EXPECT_EQ(ClassicExpGain(2), 4);
    EXPECT_EQ(ClassicExpGain(3), 8);
    // Three lines and more keep multiplying: coins by the line count, experience doubling.
    EXPECT_EQ(ClassicGemCoins(2, 2, 3), 12);
    EXPECT_EQ(ClassicGemCoins(1, 2, 4), 8);
    EXPECT_EQ(ClassicGemCoins(3, 2, 6), 36);
    EXPECT_EQ(ClassicExpGain(4), 16);
    EXPECT_EQ(ClassicExpGain(6), 64);
}

struct WinCase {
    const char* what;
    PlayMode mode;
    bool tutorial;
    LevelProgress progress;
    bool won;
};

class WinTable : public ::testing::TestWithParam<WinCase> {};

TEST_P(WinTable, Decides) {
    EXPECT_EQ(IsLevelWon(GetParam().mode, GetParam().tutorial, GetParam().progress), GetParam().won);
}

// Fills LevelProgress by position, so a reordered field there would silently change the meaning of
// these cases. With the default arguments the level has no score goal, and points and target play
// no part.
LevelProgress Collect(int left, bool score = false, int points = 0, int target = 0) {
    return {true, left, false, {}, score, points, target};
}
LevelProgress Gems(std::vector<int> left, bool score = false, int points = 0, int target = 0) {
    return {false, 0, true, std::move(left), score, points, target};
}
LevelProgress Score(int points, int target) {
    return {false, 0, false, {}, true, points, target};
}

// All goals a level has must be met together: nothing left to collect still fails at 99 of 100
// points. Counts at or below zero are done, and a score equal to its target is enough. A level
// with no goal is not won, and the classic modes and the tutorial refuse a win even when the goals
// are met.
INSTANTIATE_TEST_SUITE_P(
    Levels, WinTable,
    ::testing::Values(
        WinCase{"collect_done", PlayMode::LevelMode, false, Collect(0), true},
        WinCase{"collect_left", PlayMode::LevelMode, false, Collect(1), false},
        WinCase{"collect_done_score_short", PlayMode::Journey, false, Collect(-1, true, 99, 100), false},
        WinCase{"collect_done_score_met", PlayMode::Journey, false, Collect(0, true, 100, 100), true},
        WinCase{"gems_all_done", PlayMode::DailyMode, false, Gems({0, -2, 0}), true},
        WinCase{"gems_one_left", PlayMode::DailyMode, false, Gems({0, 1}), false},
        WinCase{"gems_done_score_short", PlayMode::LevelMode, false, Gems({0}, true, 10, 20), false},
        WinCase{"score_met", PlayMode::LevelMode, false, Score(500, 500), true},
        WinCase{"score_short", PlayMode::LevelMode, false, Score(499, 500), false},
        WinCase{"no_goal_never", PlayMode::LevelMode, false, LevelProgress{}, false},
        WinCase{"classic_never", PlayMode::ClassicNew, false, Score(500, 10), false},
        WinCase{"classic_continue_never", PlayMode::ClassicContinue, false, Collect(0), false},
        WinCase{"tutorial_never", PlayMode::LevelMode, true, Collect(0), false}),
    [](const auto& info) { return std::string(info.param.what); });

struct LoseCase {
    const char* what;
    int shapeRemain;
    std::vector<TraySlotState> tray;
    bool lost;
};

class LoseTable : public ::testing::TestWithParam<LoseCase> {};

TEST_P(LoseTable, Decides) {
    EXPECT_EQ(IsGameLost(GetParam().shapeRemain, GetParam().tray), GetParam().lost);
}

// The second field of a slot marks its piece as unplayable, and -1 in the first means no piece.
// With nothing remaining the tray is about to refill, so the flags are ignored. Otherwise one real
// piece with a false flag, such as {3, false}, is enough to go on.
INSTANTIATE_TEST_SUITE_P(
    Trays, LoseTable,
    ::testing::Values(LoseCase{"tray_about_to_refill", 0, {{-1, true}, {-1, true}, {-1, true}}, false},
                      LoseCase{"one_piece_fits", 2, {{-1, true}, {4, true}, {3, false}}, false},
                      LoseCase{"no_piece_fits", 2, {{-1, false}, {4, true}, {3, true}}, true},
                      // An empty position never keeps the game going, greyed out or not.
                      LoseCase{"only_empty_slots_visible", 1, {{-1, false}, {-1, false}, {7, true}}, true}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(ClearedGemCount, TakesTheGemOffTheFirstGoalOfItsColour) {
    const std::vector<GemCondition> goals{{0, 3, false}, {1, 2, false}, {1, 5, false}};
    struct Case {
        PlayMode mode;
        bool collect, gemLevel;
        MissionRefresh refresh;
        int countLeft;
        std::vector<int> values;
    };
    // Two goals match ORANGE, with 2 and 5 left, and just the first falls, to 1. The collect row
    // also takes the count from 10 to 9. ClassicNew changes nothing although its gem flag is set,
    // and DailyMode with neither flag leaves both alone too.
    const Case cases[] = {
        {PlayMode::LevelMode, true, false, MissionRefresh::CollectCountLater, 9, {3, 1, 5}},
        {PlayMode::Journey, false, true, MissionRefresh::GemTargetsNow, 10, {3, 1, 5}},
        {PlayMode::ClassicNew, false, true, MissionRefresh::None, 10, {3, 2, 5}},
        {PlayMode::DailyMode, false, false, MissionRefresh::None, 10, {3, 2, 5}},
    };
    for (const Case& k : cases) {
        // CountClearedGem changes the count and the targets in place, so each row starts from
        // fresh copies.
        std::vector<GemCondition> targets = goals;
        int count = 10;
        EXPECT_EQ(CountClearedGem(GemType::ORANGE, k.mode, k.collect, k.gemLevel, count, targets), k.refresh);
        EXPECT_EQ(count, k.countLeft);
        std::vector<int> values;
        for (const GemCondition& t : targets) values.push_back(t.value);
        EXPECT_EQ(values, k.values);
    }
}

}  // namespace
