/*
 * Plays cleared board lines against a level's goals: gem targets per colour, one collect total, a
 * score goal, and the win decision drawn from them. The usual path is Layout building a level,
 * SetUp taking its conditions and the two goal flags, cleared slots arriving through ClearLines on
 * a board or directly through CountClearedSlot, and then Targets or IsWon being read. SetUp has to
 * come first, because it fills the targets that the later calls lower. The score bar test works on
 * the static GameState::currentScore and so resets it at both ends.
 */
#include <gtest/gtest.h>

#include "game/foundation/model/GameState.h"
#include "game/board/model/MissionProgress.h"

namespace {

// Boards are flat lists with ten cells to a row, so row 4, column 2 is index 42.
int Cell(int row, int col) {
    return row * 10 + col;
}

// isGem and isCollectGem are set as opposites, so a layout counts either colour by colour or
// towards one total. The goal flags are not part of it; each test hands them to SetUp.
BoardDataModel Layout(std::vector<GemCondition> conditions, bool isCollectGem = false) {
    BoardDataModel m = BoardDataModel::Empty();
    m.isGem = !isCollectGem;
    m.isCollectGem = isCollectGem;
    m.lstGemCondition = std::move(conditions);
    return m;
}

}  // namespace

TEST(MissionProgress, TargetsAreCopiesWithoutZeroConditions) {
    // Two things must differ in the copy: the entry with count 0 is dropped, and the flag that is
    // true on the first record comes out false.
    BoardDataModel layout = Layout({{0, 3, true}, {1, 0, false}, {2, 2, false}});
    MissionProgress m;
    m.SetUp(layout, true, false, -1);
    const std::vector<GemCondition> expected = {{0, 3, false}, {2, 2, false}};
    EXPECT_EQ(m.Targets(), expected);
    // A slot is written as filled, gem colour, guard layers.
    m.CountClearedSlot({true, 0, 0}, PlayMode::LevelMode);
    EXPECT_EQ(layout.lstGemCondition[0].value, 3);  // the layout's own records are untouched
    EXPECT_EQ(m.Targets()[0].value, 2);
}

TEST(MissionProgress, GuardedGemIsCountedOnlyOnceBare) {
    MissionProgress m;
    m.SetUp(Layout({{1, 5, false}}), true, false, -1);
    std::vector<DataOnBoard> board = EmptyLayoutCells();
    board[Cell(4, 2)] = {true, 1, 3};
    // Three clears of its row: 3 -> 2 -> 1 layers, then collected.
    const int counts[] = {0, 0, 1};
    // The same board goes in each time, so the layers worn off by one clear are what the next one
    // starts from. The return value is the number of gems counted, and the target drops only in
    // the last round, from 5 to 4.
    for (int clear = 0; clear < 3; ++clear)
        EXPECT_EQ(m.ClearLines(board, {4}, {}, PlayMode::LevelMode), counts[clear]) << "clear " << clear;
    EXPECT_EQ(board[Cell(4, 2)], DataOnBoard{});
    EXPECT_EQ(m.Targets()[0].value, 4);

    // One layer counts as bare.
    board[Cell(0, 0)] = {true, 1, 1};
    // Rows come before columns in the arguments, so this clear reaches cell (0, 0) through column
    // 0 alone.
    EXPECT_EQ(m.ClearLines(board, {}, {0}, PlayMode::LevelMode), 1);
}

// A cell where a cleared row and a cleared column cross is hit twice. A bare gem is gone after the
// first hit, so the second must not count it again. A guard of 2 drops to 1 and is then collected,
// while a guard of 3 only wears down to 1 and the gem stays.
TEST(MissionProgress, CrossingOfARowAndAColumn) {
    struct Case {
        const char* name;
        int guard;
        int counted;
        DataOnBoard after;
    };
    const Case cases[] = {
        {"bare gem counted once", 0, 1, {}},
        {"two layers: loses one in the row, counted in the column", 2, 1, {}},
        {"three layers: two broken, still on the board", 3, 0, {true, 2, 1}},
    };
    for (const auto& c : cases) {
        MissionProgress m;
        m.SetUp(Layout({{2, 4, false}}), true, false, -1);
        std::vector<DataOnBoard> board = EmptyLayoutCells();
        board[Cell(6, 3)] = {true, 2, c.guard};
        EXPECT_EQ(m.ClearLines(board, {6}, {3}, PlayMode::DailyMode), c.counted) << c.name;
        EXPECT_EQ(m.Targets()[0].value, 4 - c.counted) << c.name;
        EXPECT_EQ(board[Cell(6, 3)], c.after) << c.name;
    }
}

TEST(MissionProgress, ColourWithoutTargetChangesNothing) {
    MissionProgress m;
    m.SetUp(Layout({{0, 2, false}}), true, false, -1);
    std::vector<DataOnBoard> board = EmptyLayoutCells();
    board[Cell(1, 1)] = {true, 3, 0};
    // The cleared gem has colour 3 while the only target is colour 0, so the list must neither
    // change nor gain an entry.
    m.ClearLines(board, {1}, {}, PlayMode::LevelMode);
    EXPECT_EQ(m.Targets(), (std::vector<GemCondition>{{0, 2, false}}));
    EXPECT_EQ(BadgeIndexFor(3), 3);
    // Colours outside the badge range give no value, so a caller has to test the result before
    // using it as an index.
    EXPECT_EQ(BadgeIndexFor(4), std::nullopt);
    EXPECT_EQ(BadgeIndexFor(-1), std::nullopt);
}

// A gem counts when the game has a gem goal or the layout has a collect total, and the classic
// mode overrules the gem goal.
TEST(MissionProgress, CountsOnlyInGamesWithAGemGoal) {
    struct Case {
        const char* name;
        bool collect, gemGoal;
        PlayMode mode;
        bool counted;
    };
    const Case cases[] = {
        {"gem goal", false, true, PlayMode::Journey, true},
        {"no gem goal", false, false, PlayMode::LevelMode, false},
        {"classic", false, true, PlayMode::ClassicNew, false},
        {"collect total without gem goal", true, false, PlayMode::LevelMode, true},
    };
    for (const auto& c : cases) {
        MissionProgress m;
        m.SetUp(Layout({{0, 3, false}}, c.collect), c.gemGoal, false, -1);
        EXPECT_EQ(m.CountClearedSlot({true, 0, 0}, c.mode), c.counted) << c.name;
        // Colour -1 means there is no gem in the slot, so this is false even in the rows where
        // gems do count.
        EXPECT_FALSE(m.CountClearedSlot({true, -1, 0}, c.mode)) << c.name;  // a plain block
    }
}

TEST(MissionProgress, MoreThanTheTargetShowsZeroAndIsMet) {
    MissionProgress m;
    m.SetUp(Layout({{0, 1, false}}), true, false, -1);
    m.CountClearedSlot({true, 0, 0}, PlayMode::LevelMode);
    m.CountClearedSlot({true, 0, 0}, PlayMode::LevelMode);
    // Targets are not held at zero: two gems against a target of 1 leave -1. BadgeViewFor hides
    // the overshoot, so anything else that reads Targets must take every value of zero or less as
    // reached.
    EXPECT_EQ(m.Targets()[0].value, -1);
    EXPECT_EQ(BadgeViewFor(m.Targets()[0].value), (MissionBadgeView{"0", true}));
    EXPECT_TRUE(m.IsWon(PlayMode::LevelMode, false));
    EXPECT_EQ(BadgeViewFor(-3), (MissionBadgeView{"0", true}));
    EXPECT_EQ(BadgeViewFor(7), (MissionBadgeView{"7", false}));
}

// Goals add up: each one the level has must be met at the same time. A level without a goal is not
// won by anything, as the last row shows with all three gems and 9999 points.
TEST(MissionProgress, WinNeedsEveryGoalOfTheLevel) {
    struct Case {
        const char* name;
        bool collect, gemGoal, scoreGoal;
        int gemsCollected;
        int score;
        bool won;
    };
    // The layout asks for 2 blue and 1 orange gems (3 in all) and 500 points.
    const Case cases[] = {
        {"total met, score not", true, false, true, 3, 499, false},
        {"score met, total not", true, false, true, 2, 800, false},
        {"total and score met", true, false, true, 3, 500, true},
        {"total only", true, false, false, 3, 0, true},
        {"colours met, score not", false, true, true, 3, 10, false},
        {"colours and score met", false, true, true, 3, 500, true},
        {"one colour short", false, true, false, 2, 0, false},
        {"score only", false, false, true, 0, 500, true},
        {"no goal", false, false, false, 3, 9999, false},
    };
    for (const auto& c : cases) {
        MissionProgress m;
        // The score target of 500 is passed in every row, but it matters only with the scoreGoal
        // flag, so "total only" wins with 0 points.
        m.SetUp(Layout({{0, 2, false}, {1, 1, false}}, c.collect), c.gemGoal, c.scoreGoal, 500);
        // The order of the gems matters: the first two finish colour 0 and the third finishes
        // colour 1, so collecting 2 leaves colour 1 one short.
        const DataOnBoard gems[] = {{true, 0, 0}, {true, 0, 0}, {true, 1, 0}};
        for (int i = 0; i < c.gemsCollected; ++i) m.CountClearedSlot(gems[i], PlayMode::LevelMode);
        m.SetScore(c.score);
        EXPECT_EQ(m.IsWon(PlayMode::LevelMode, false), c.won) << c.name;
        // A classic mode or a true second argument blocks the win by itself, also in the rows that
        // win above.
        EXPECT_FALSE(m.IsWon(PlayMode::ClassicContinue, false)) << c.name;
        EXPECT_FALSE(m.IsWon(PlayMode::LevelMode, true)) << c.name;
    }
}

TEST(MissionProgress, AllZeroGemLayoutIsNeverWon) {
    // The set-up has cleared the gem goal for it; without a score goal nothing can win.
    MissionProgress m;
    // The zero condition leaves the target list empty, and an empty list must not be taken as "all
    // targets met".
    m.SetUp(Layout({{0, 0, false}}), false, false, -1);
    std::vector<DataOnBoard> board = EmptyLayoutCells();
    board[Cell(0, 0)] = {true, 0, 0};
    m.ClearLines(board, {0}, {}, PlayMode::LevelMode);
    EXPECT_FALSE(m.IsWon(PlayMode::LevelMode, false));
}

TEST(MissionProgress, BlockMissionFlagAndPhonePlacement) {
    MissionProgress gemOnly;
    gemOnly.SetUp(Layout({{0, 2, false}}), true, false, -1);
    EXPECT_TRUE(gemOnly.IsBlockMission());
    MissionProgress withScore;
    withScore.SetUp(Layout({{0, 2, false}}), true, true, 300);
    // A score goal next to the gems takes the flag away again.
    EXPECT_FALSE(withScore.IsBlockMission());
    EXPECT_EQ(PhoneGemPanelPlacement(false).panelY, -300.f);
    EXPECT_EQ(PhoneGemPanelPlacement(false).levelLabelY, -135.f);
    EXPECT_EQ(PhoneGemPanelPlacement(true).panelY, -200.f);
    EXPECT_EQ(PhoneGemPanelPlacement(true).levelLabelY, -50.f);
    // For the same flag both functions must give the same label height.
    EXPECT_EQ(PhoneLevelLabelYWithScore(true), -50.f);
    EXPECT_EQ(PhoneLevelLabelYWithScore(false), -135.f);
}

TEST(MissionScoreBar, MarkerStopsAtTheTarget) {
    GameState::Reset();
    MissionScoreBar bar;
    bar.Init(200);
    // The result is the distance the marker moves: points gained, divided by the target, times the
    // width. Here that is 50 / 200 * 400 = 100.
    EXPECT_FLOAT_EQ(bar.Advance(50, 400.f), 100.f);
    EXPECT_FLOAT_EQ(bar.FillFor(50), 0.25f);
    // The score is cut to 200 first, so the step is 150 / 200 * 400 = 300 and both steps together
    // make the full width of 400.
    EXPECT_FLOAT_EQ(bar.Advance(260, 400.f), 300.f);  // only up to the target
    EXPECT_EQ(GameState::currentScore, 200);
    EXPECT_FLOAT_EQ(bar.Advance(400, 400.f), 0.f);
    EXPECT_FLOAT_EQ(bar.FillFor(400), 1.f);

    MissionScoreBar zero;  // a layout with a score goal of 0
    // Dividing by this target is impossible, so the bar counts as full and the marker stays where
    // it is.
    zero.Init(0);
    EXPECT_FLOAT_EQ(zero.FillFor(10), 1.f);
    EXPECT_FLOAT_EQ(zero.Advance(10, 400.f), 0.f);
    GameState::Reset();
}

TEST(MissionType, KindsALayoutBrings) {
    BoardDataModel l = BoardDataModel::Empty();
    EXPECT_TRUE(LayoutMissionTypes(l).empty());
    l.isGem = true;
    EXPECT_EQ(LayoutMissionTypes(l), std::vector<MissionType>{MissionType::COLLECT_GEM});
    l.isAutoSpawnField = true;
    l.isScore = true;
    l.is3Layer = true;
    l.numOfBlockSpawn = 2;
    // isGem is still set, yet COLLECT_GEM is no longer listed once the other features are on. The
    // order belongs to the function and not to the order of the assignments: POINT leads although
    // isScore was set after isAutoSpawnField.
    EXPECT_EQ(LayoutMissionTypes(l),
              (std::vector<MissionType>{MissionType::POINT, MissionType::SPAWN_GEM, MissionType::HIDDEN_GEM,
                                        MissionType::WOOD_SPAWNS}));
    BoardDataModel collect = BoardDataModel::Empty();
    collect.isCollectGem = true;
    EXPECT_EQ(LayoutMissionTypes(collect), std::vector<MissionType>{MissionType::GEM_COLLECTING});
}

TEST(MissionProgress, HugeLayoutCountsDoNotOverflow) {
    // The true sum, 4294967294, does not fit into an int, so the total stops at INT32_MAX. A
    // wrapped sum would be -2, which reads as a total already met and would win the level at once.
    BoardDataModel layout = Layout({{0, INT32_MAX, false}, {1, INT32_MAX, false}}, true);
    MissionProgress m;
    m.SetUp(layout, false, false, -1);
    EXPECT_EQ(m.CollectRemaining(), INT32_MAX);
    EXPECT_FALSE(m.IsWon(PlayMode::LevelMode, false));
}
