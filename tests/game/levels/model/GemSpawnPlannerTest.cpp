/*
 * Checks how many gems and wood blocks the planner puts on a board, where they land and which
 * remote chance applies. Several tests queue integers in a ScriptedRandom in the order the planner
 * draws them, so a changed draw order breaks them even if the rules stay the same. PendingInts
 * then tells how many queued values were left unread. A plan is a plain result: the caller applies
 * it to the board, the gem goals and the wood budget, as two of the tests do by hand.
 */
#include <gtest/gtest.h>

#include <limits>
#include <set>

#include "engine/base/Log.h"
#include "game/levels/model/DataConditionModel.h"
#include "game/levels/model/GemSpawnPlanner.h"

namespace {

std::vector<int> AllCells() {
    std::vector<int> cells(100);
    for (int i = 0; i < 100; ++i) cells[i] = i;
    return cells;
}

// The goals and the targets start out equal, so a test about the gap between them has to replace
// gemTargets afterwards.
BoardGemInput LevelInput(std::vector<GemCondition> conditions) {
    BoardGemInput in;
    in.isAutoBoard = true;
    in.freeCells = AllCells();
    in.conditions = conditions;
    in.gemTargets = conditions;
    return in;
}

}  // namespace

TEST(GemSpawnPlanner, RemoteGemCountAtTheChanceBoundary) {
    LevelRemoteValues remote;  // prob_level 50, max_gem_b 4
    struct Case {
        int roll;
        std::optional<int> second;
        int count;
    };
    // The chance is inclusive: with 50, a roll of 50 goes on to a second draw, which is the count
    // itself, while 51 gives one gem without a second draw.
    const Case cases[] = {{50, 3, 3}, {0, 4, 4}, {51, std::nullopt, 1}, {99, std::nullopt, 1}};
    for (const auto& c : cases) {
        engine::ScriptedRandom random;
        random.PushInt(c.roll);
        if (c.second) random.PushInt(*c.second);
        EXPECT_EQ(GemSpawnPlanner::GemCountFromRemote(PlayMode::LevelMode, remote, random), c.count)
            << "roll " << c.roll;
        EXPECT_EQ(random.PendingInts(), 0u) << "roll " << c.roll;
    }
}

// Remote maxima are outside input: the largest int is a maximum like any other, and the draw's
// exclusive bound must not wrap round to a negative number.
TEST(GemSpawnPlanner, TheLargestRemoteMaximumDoesNotOverflowTheDraw) {
    struct Bounds : engine::RandomSource {
        int RangeInt(int minInclusive, int maxExclusive) override {
            // An inclusive maximum turned into an exclusive bound by adding one would overflow at
            // the largest int, and the negative result would fail here.
            EXPECT_GE(maxExclusive, minInclusive);
            return minInclusive;
        }
        float RangeFloat(float min, float) override { return min; }
    };
    LevelRemoteValues remote;
    remote.spawnGemMax = std::numeric_limits<int>::max();
    remote.spawnWoodMax = std::numeric_limits<int>::max();
    Bounds random;
    // Bounds answers with the lowest value asked for, so the roll is within the chance and the 2
    // is the lower end of the count draw.
    EXPECT_EQ(GemSpawnPlanner::GemCountFromRemote(PlayMode::LevelMode, remote, random), 2);
    WoodInput in;
    in.freeCells = AllCells();
    in.numOfBlockSpawn = 3;
    // The plan is thrown away because the check sits in Bounds::RangeInt, which sees each integer
    // range the planner asks for.
    GemSpawnPlanner::PlanWood(in, remote, random);
}

TEST(GemSpawnPlanner, ChanceComesFromTheModePlayed) {
    LevelRemoteValues remote;
    // Four different numbers, so reading the wrong mode's field shows up as a wrong value.
    remote.probSpawnGemLevel = 10;
    remote.probSpawnGemDaily = 20;
    remote.probSpawnGemJourney = 30;
    remote.probSpawnGemClassic = 40;
    EXPECT_EQ(remote.GemBatchChanceFor(PlayMode::LevelMode), 10);
    EXPECT_EQ(remote.GemBatchChanceFor(PlayMode::DailyMode), 20);
    EXPECT_EQ(remote.GemBatchChanceFor(PlayMode::Journey), 30);
    EXPECT_EQ(remote.GemBatchChanceFor(PlayMode::ClassicNew), 40);
    EXPECT_EQ(remote.GemBatchChanceFor(PlayMode::ClassicContinue), 40);
    // A mode outside the known cases gets chance 0, so no batch is granted by accident.
    EXPECT_EQ(remote.GemBatchChanceFor(static_cast<PlayMode>(9)), 0);
}

TEST(GemSpawnPlanner, GuardLayerChoice) {
    struct Case {
        PlayMode mode;
        bool showLayerB, is2, is3;
        std::vector<int> rolls;
        int layer;
    };
    // Classic play needs showLayerB before it rolls, while level play rolls without it. The chance
    // here is exclusive, unlike the gem count's: 29 passes 30 and 30 does not. With both layers
    // allowed a second roll picks the layer, 3 or 2. With neither allowed, a passing roll still
    // gives 0.
    const Case cases[] = {
        {PlayMode::ClassicNew, false, true, true, {}, 0},  // no roll at all
        {PlayMode::ClassicNew, true, true, false, {29}, 2},
        {PlayMode::LevelMode, false, true, false, {29}, 2},
        {PlayMode::LevelMode, false, true, false, {30}, 0},  // gem_layer_b 30: below it only
        {PlayMode::LevelMode, false, false, true, {0}, 3},
        {PlayMode::LevelMode, false, true, true, {5, 3}, 3},
        {PlayMode::LevelMode, false, true, true, {5, 2}, 2},
        {PlayMode::Journey, false, false, false, {0}, 0},
    };
    LevelRemoteValues remote;
    for (const auto& c : cases) {
        remote.showLayerB = c.showLayerB;
        engine::ScriptedRandom random;
        for (int r : c.rolls) random.PushInt(r);
        EXPECT_EQ(GemSpawnPlanner::ChooseGuardLayer(c.mode, remote, c.is2, c.is3, random), c.layer);
        EXPECT_EQ(random.PendingInts(), 0u);
    }
}

TEST(GemSpawnPlanner, BatchIsCappedByWhatTheGoalStillMisses) {
    LevelRemoteValues remote;
    struct Case {
        const char* name;
        GemCondition condition;
        int onTray;
        int target;
        int batch;  // gems the remote numbers ask for
        size_t placed;
    };
    // The batch shrinks to the smallest of what was asked, what is missing less the tray's gems of
    // that colour, and the target. The first row gives 5 - 4 = 1, the third min(4, 6, 2) = 2. A
    // condition that may be exceeded skips both limits, so all 3 are placed.
    const Case cases[] = {
        {"5 missing, 4 on tray", {0, 5, false}, 4, 5, 4, 1},
        {"tray holds all", {0, 4, false}, 4, 5, 4, 0},
        {"target smaller than missing", {0, 6, false}, 0, 2, 4, 2},
        {"can exceed ignores both", {0, 1, true}, 4, 0, 3, 3},
    };
    for (const auto& c : cases) {
        BoardGemInput in = LevelInput({c.condition});
        in.gemTargets = {{c.condition.gemType, c.target, false}};
        in.trayPieces = {{0, c.onTray}, {1, 7}};  // orange gems do not count for blue
        engine::ScriptedRandom random;
        random.PushInt(0);  // the condition
        random.PushInt(0);  // within the chance
        random.PushInt(c.batch);
        engine::LogCapture log;
        const BoardGemPlan plan = GemSpawnPlanner::PlanBoardGems(in, remote, random);
        // The count keeps the number asked for even when fewer gems are placed, so code that
        // applies the plan must go by gems.size().
        EXPECT_EQ(plan.count, c.batch) << c.name;
        EXPECT_EQ(plan.gems.size(), c.placed) << c.name;
        EXPECT_TRUE(log.Contains("========== total gems on shapes = " + std::to_string(c.onTray))) << c.name;
    }
}

TEST(GemSpawnPlanner, BatchLandsOnDistinctFreeCellsAndNeverMoreThanThereAre) {
    LevelRemoteValues remote;
    // The goal may be exceeded here, which leaves the three free cells as the limit on the batch.
    BoardGemInput in = LevelInput({{2, 9, true}});
    in.freeCells = {7, 33, 61};
    in.is2Layer = true;
    engine::ScriptedRandom random;
    random.PushInt(0);
    random.PushInt(0);
    random.PushInt(4);  // four gems asked, three cells free
    // Each gem takes two draws, first an index into the cells still free, then the guard roll,
    // which happens because is2Layer is set. A chosen cell leaves the list, so index 0 gives 7,
    // then 33, then 61.
    for (int i = 0; i < 3; ++i) {
        random.PushInt(0);   // always the first cell still free
        random.PushInt(99);  // no guard
    }
    const BoardGemPlan plan = GemSpawnPlanner::PlanBoardGems(in, remote, random);
    const std::vector<GemPlacement> expected = {{7, 2, 0}, {33, 2, 0}, {61, 2, 0}};
    EXPECT_EQ(plan.gems, expected);

    // Applied to the gem plan: only what was placed is consumed; the rest stays to hand out.
    DataConditionModel model{&random};
    BoardDataModel layout = BoardDataModel::Empty();
    layout.isGem = true;
    layout.lstGemCondition = {{2, 9, false}};
    model.SetBoardData(layout);
    // Passing plan.count would consume 4 instead of the 3 placed, and the goal would drop to 5
    // rather than 9 - 3 = 6.
    model.UseGem(static_cast<int>(plan.gems.size()), plan.gemType);
    EXPECT_EQ(model.BoardData().lstGemCondition[0].value, 6);
}

TEST(GemSpawnPlanner, NothingSpawnsWhenTheBoardOrLevelForbidsIt) {
    LevelRemoteValues remote;
    struct Case {
        const char* name;
        BoardGemInput in;
    };
    // Each case breaks one precondition of an input that could otherwise spawn.
    std::vector<Case> cases;
    cases.push_back({"game over", LevelInput({{0, 3, false}})});
    cases.back().in.isGameOver = true;
    cases.push_back({"guided game", LevelInput({{0, 3, false}})});
    cases.back().in.isTutorialGame = true;
    cases.push_back({"board spawning off", LevelInput({{0, 3, false}})});
    cases.back().in.isAutoBoard = false;
    cases.push_back({"board full", LevelInput({{0, 3, false}})});
    cases.back().in.freeCells.clear();
    cases.push_back({"no condition left", LevelInput({})});
    for (const auto& c : cases) {
        engine::ScriptedRandom random;
        // This value must still be queued afterwards, which shows that the planner gives up before
        // its first draw.
        random.PushInt(0);
        EXPECT_TRUE(GemSpawnPlanner::PlanBoardGems(c.in, remote, random).gems.empty()) << c.name;
        EXPECT_EQ(random.PendingInts(), 1u) << c.name;  // nothing was drawn
    }
}

TEST(GemSpawnPlanner, FitGemTakesTheFirstFreeCellForTheFirstMissingColour) {
    FitGemInput in;
    in.isAutoBoardSpawn = true;
    in.board = EmptyLayoutCells();
    for (int i = 0; i < 13; ++i) in.board[i].isFill = true;
    // Cells 2 and 3 were already filled, so 13 stays the first free cell. The gem under two guard
    // layers in cell 3 counts towards its colour like the bare one.
    in.board[2] = {true, 0, 0};
    in.board[3] = {true, 0, 2};
    in.board[50] = {true, 1, 0};
    in.gemTargets = {{3, 0, false}, {0, 2, false}, {1, 3, false}};
    engine::LogCapture log;
    // Green needs nothing; blue has its 2 on the board; orange has 1 of 3.
    EXPECT_EQ(GemSpawnPlanner::PlanFitGem(in), (GemPlacement{13, 1, 0}));
    EXPECT_TRUE(log.Contains("============ spawn gem fit mission"));

    in.gemTargets = {{0, 2, false}};
    EXPECT_EQ(GemSpawnPlanner::PlanFitGem(in), std::nullopt);
    EXPECT_TRUE(log.Contains("===   spawn gem fit mission  khong tim duoc gem bi thieu"));

    // Colour 1 is short again, so the empty result comes from the classic modes and not from a
    // satisfied goal.
    in.gemTargets = {{1, 5, false}};
    for (auto mode : {PlayMode::ClassicNew, PlayMode::ClassicContinue}) {
        in.playMode = mode;
        EXPECT_EQ(GemSpawnPlanner::PlanFitGem(in), std::nullopt);
    }
    // Leaving the classic modes makes the spawn switch the reason for the empty result.
    in.playMode = PlayMode::DailyMode;
    in.isAutoBoardSpawn = false;
    EXPECT_EQ(GemSpawnPlanner::PlanFitGem(in), std::nullopt);
}

TEST(GemSpawnPlanner, WoodBudgetLastsTheWholeGame) {
    LevelRemoteValues remote;  // max_wood 4
    int budget = 3;
    int dropped = 0;
    std::vector<DataOnBoard> board = EmptyLayoutCells();
    engine::ScriptedRandom random;
    for (int turn = 0; turn < 5; ++turn) {
        // The first turn asks for 4 and gets the 3 left in the budget; the four turns after it get
        // none.
        random.PushInt(4);  // the largest count every time
        WoodInput in{false, false, budget, GemSpawnPlanner::FreeCells(board), 9};
        const auto blocks = GemSpawnPlanner::PlanWood(in, remote, random);
        std::set<int> distinct;
        for (const auto& b : blocks) {
            // Checked before the cell is marked, so a cell used twice fails whether the repeat
            // falls in the same turn or a later one.
            EXPECT_FALSE(board[b.cell].isFill);
            EXPECT_GE(b.spriteIndex, 0);
            EXPECT_LT(b.spriteIndex, 9);
            board[b.cell].isFill = true;
            distinct.insert(b.cell);
        }
        EXPECT_EQ(distinct.size(), blocks.size());
        // The planner keeps no count between calls, so the caller has to subtract what was dropped
        // or the next turn would spend the same budget again.
        budget -= static_cast<int>(blocks.size());
        dropped += static_cast<int>(blocks.size());
    }
    EXPECT_EQ(dropped, 3);
    EXPECT_EQ(budget, 0);
}

TEST(GemSpawnPlanner, WoodNeverAsksForMoreCellsThanAreFree) {
    LevelRemoteValues remote;
    engine::ScriptedRandom random;
    random.PushInt(4);
    // Asked for 4 with a budget of 10, the plan stops at the two free cells.
    const auto blocks = GemSpawnPlanner::PlanWood({false, false, 10, {5, 6}, 1}, remote, random);
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_NE(blocks[0].cell, blocks[1].cell);
    EXPECT_TRUE(GemSpawnPlanner::PlanWood({false, false, 10, {}, 1}, remote, random).empty());
    // Either of the two leading flags is enough to stop the wood, even with a free cell and budget
    // left.
    EXPECT_TRUE(GemSpawnPlanner::PlanWood({true, false, 10, {1}, 1}, remote, random).empty());
    EXPECT_TRUE(GemSpawnPlanner::PlanWood({false, true, 10, {1}, 1}, remote, random).empty());
}
