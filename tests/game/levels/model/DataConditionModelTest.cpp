/*
 * Checks the rules of a level's gem plan without a board or an engine: how a percentage becomes
 * bands for the number of gems on a piece, how conditions are counted down until the plan ends,
 * and what a classic game saves. A level test hands over a layout, settles the final conditions
 * and then sets up the gems, in that order. Random numbers come from a script, so a roll is queued
 * before the call that takes it. The gem total is written to static state, which the fixture
 * resets around its tests.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "game/foundation/model/GameState.h"
#include "game/levels/model/DataConditionModel.h"

namespace {

using Bands = std::array<GemSpawnPercent, 4>;

// An empty board with a gem goal. Each condition gives a colour, the number still wanted and
// whether that number may be exceeded.
BoardDataModel GemLevel(std::vector<GemCondition> conditions) {
    BoardDataModel m = BoardDataModel::Empty();
    m.isGem = true;
    m.lstGemCondition = std::move(conditions);
    return m;
}

class DataConditionFixture : public ::testing::Test {
protected:
    // Reset on both sides, so that a test neither inherits totals from an earlier one nor leaves
    // its own behind.
    void SetUp() override { GameState::Reset(); }
    void TearDown() override { GameState::Reset(); }

    // A level game up to its gem plan, with a scripted band roll.
    void StartLevel(BoardDataModel layout, int bandRoll = 0, PlayMode mode = PlayMode::LevelMode) {
        model.SetBoardData(std::move(layout));
        model.SetFinalCondition(mode, remote, SaveBoardModel::Empty(), false);
        // Queued before SetUpGem, which takes it to choose a band. The default of 0 falls into the
        // first band, so a piece gets at most one gem.
        random.PushInt(bandRoll);
        model.SetUpGem(mode, remote);
    }

    engine::ScriptedRandom random;
    LevelRemoteValues remote;
    // Declared after the random source, whose address it holds, so it is destroyed before it.
    DataConditionModel model{&random};
};

}  // namespace

// At 50 the first band ends at 50 and the others are 20, 20 and 10 wide. Above that they keep
// their widths and move up: 70 gives 71..90, 91..110 and 111..120, and the first band stops at 100
// even for 120. Below 50 the freed share goes to the later bands: 30 gives widths of 26, 26 and
// 18, ending at 100. At 49 the first band ends at 47 and the others are one wider.
TEST(GemSpawnBands, FollowTheModePercentage) {
    struct Case {
        int percent;
        Bands bands;
    };
    const Case cases[] = {
        {50, {{{0, 50}, {51, 70}, {71, 90}, {91, 100}}}},
        {70, {{{0, 70}, {71, 90}, {91, 110}, {111, 120}}}},
        {120, {{{0, 100}, {101, 120}, {121, 140}, {141, 150}}}},
        {30, {{{0, 30}, {31, 56}, {57, 82}, {83, 100}}}},
        {49, {{{0, 47}, {48, 68}, {69, 89}, {90, 100}}}},
        {0, {{{0, 0}, {1, 36}, {37, 72}, {73, 100}}}},
        {-10, {{{-60, -10}, {-9, 30}, {31, 70}, {71, 100}}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GemSpawnBands::Adjusted(c.percent).bands, c.bands) << "P = " << c.percent;
}

// Tries the 101 rolls from 0 to 100. The first band takes 0..70, which is 71 rolls, the second 20,
// and the third just 91..100 of its 91..110. The fourth starts at 111, beyond the highest roll.
TEST(GemSpawnBands, SeventyPercentGivesNoFourGemPiece) {
    const GemSpawnBands b = GemSpawnBands::Adjusted(70);
    int perGems[5] = {};
    for (int roll = 0; roll <= 100; ++roll) ++perGems[b.MaxGemsFor(roll, 0)];
    EXPECT_EQ(perGems[1], 71);
    EXPECT_EQ(perGems[2], 20);
    EXPECT_EQ(perGems[3], 10);
    EXPECT_EQ(perGems[4], 0);
    // With P = -10 the rolls 0..100 never reach band 1.
    EXPECT_EQ(GemSpawnBands::Adjusted(-10).MaxGemsFor(0, 3), 2);
}

// The three percentages differ, so a mode that reads the wrong one gets other bands: daily play
// has to use 70 and journey play 49.
TEST_F(DataConditionFixture, BandsUseThePercentOfTheModePlayed) {
    remote.gemPerMis = 30;
    remote.gemPerDai = 70;
    remote.gemPerJour = 49;
    StartLevel(GemLevel({{0, 9, false}}), 0, PlayMode::DailyMode);
    EXPECT_EQ(model.Bands().bands[1], (GemSpawnPercent{71, 90}));
    DataConditionModel journey{&random};
    // Nine gems are wanted, more than a piece can carry, so the maximum of 2 below comes from the
    // band and not from a short supply.
    journey.SetBoardData(GemLevel({{0, 9, false}}));
    journey.SetFinalCondition(PlayMode::Journey, remote, SaveBoardModel::Empty(), false);
    random.PushInt(60);
    journey.SetUpGem(PlayMode::Journey, remote);
    EXPECT_EQ(journey.Bands().bands[0], (GemSpawnPercent{0, 47}));
    EXPECT_EQ(journey.MaxGems(), 2);  // 60 lies in 48..68
}

// Gems already on the board are taken off the conditions: blue wants 5 and three are there, so 2
// remain to be handed out. The total target stays 5 + 4 = 9, as the player must still collect
// those on the board.
TEST_F(DataConditionFixture, LayoutGemsAreHandedOutFirst) {
    BoardDataModel layout = GemLevel({{0, 5, false}, {2, 4, false}});
    for (int cell : {3, 14, 25}) layout.boardData[cell] = {true, 0, 0};
    layout.boardData[40] = {false, 2, 0};  // a colour on an empty cell is no gem on the board
    layout.isAutoSpawnField = true;
    StartLevel(layout);
    ASSERT_EQ(model.BoardData().lstGemCondition.size(), 2u);
    EXPECT_EQ(model.BoardData().lstGemCondition[0], (GemCondition{0, 2, false}));
    EXPECT_EQ(model.BoardData().lstGemCondition[1], (GemCondition{2, 4, false}));
    EXPECT_EQ(GameState::totalGemTarget, 9);

    // With a blue condition of 3 the condition is used up before the game starts.
    DataConditionModel exact{&random};
    BoardDataModel used = GemLevel({{0, 3, false}});
    // These gems carry guards, which makes no difference: a guarded gem counts as handed out too.
    for (int cell : {3, 14, 25}) used.boardData[cell] = {true, 0, 2};
    exact.SetBoardData(used);
    exact.SetFinalCondition(PlayMode::LevelMode, remote, SaveBoardModel::Empty(), false);
    random.PushInt(0);
    exact.SetUpGem(PlayMode::LevelMode, remote);
    EXPECT_TRUE(exact.BoardData().lstGemCondition.empty());
    EXPECT_TRUE(exact.OutOfGem());
    // With nothing left to hand out, both kinds of spawning are off.
    EXPECT_FALSE(exact.IsAutoBoard());
    EXPECT_FALSE(exact.IsAutoSpawnField());
    EXPECT_TRUE(exact.IsGem());  // the goal itself stays
}

// The layout does not ask for spawning, but one of four gems is on the board and three are still
// owed, so the model has to switch it on itself.
TEST_F(DataConditionFixture, GemsStillToHandOutSwitchSpawningOn) {
    BoardDataModel layout = GemLevel({{1, 4, false}});
    layout.boardData[7] = {true, 1, 0};
    StartLevel(layout);
    EXPECT_TRUE(model.IsAutoBoard());
    EXPECT_TRUE(model.IsAutoSpawnField());
    EXPECT_FALSE(model.OutOfGem());
}

// A goal with no amount to reach is no gem goal, and a condition with value 0 is removed from the
// list.
TEST_F(DataConditionFixture, FinalConditionsOfLevelLayouts) {
    struct Case {
        const char* name;
        bool isGem, isCollectGem, isScore;
        std::vector<GemCondition> conditions;
        bool gemGoal, outOfGem;
        size_t conditionsLeft;
        int totalGemTarget, scoreCondition;
    };
    // In the first row colour 1 wants 0 and drops out, leaving one condition and a total of 3. The
    // collect row adds 4 + 2 = 6 without being a gem goal. The score row loses its gem condition,
    // since neither gem flag is set. In the last row -2 stays in the list but adds nothing to the
    // total of 2.
    const Case cases[] = {
        {"gem goal", true, false, false, {{0, 3, false}, {1, 0, false}}, true, false, 1, 3, -1},
        {"every value 0", true, false, false, {{0, 0, false}}, false, true, 0, 0, -1},
        {"empty list", true, false, true, {}, false, true, 0, 0, 400},
        {"collect total", false, true, false, {{0, 4, false}, {3, 2, true}}, false, false, 2, 6, -1},
        {"score only", false, false, true, {{0, 4, false}}, false, true, 0, 0, 400},
        {"negative counts no target",
         true,
         false,
         false,
         {{0, -2, false}, {1, 2, false}},
         true,
         false,
         2,
         2,
         -1},
    };
    for (const auto& c : cases) {
        // The total lives in static state, so a row could otherwise pass on the value of the row
        // before.
        GameState::Reset();
        DataConditionModel m{&random};
        BoardDataModel layout = GemLevel(c.conditions);
        layout.isGem = c.isGem;
        layout.isCollectGem = c.isCollectGem;
        layout.isScore = c.isScore;
        // Given to all rows, so the expected -1 shows that the number is ignored unless the level
        // has a score goal.
        layout.scoreCondition = 400;
        // Asked for in all rows, yet it must come out off wherever the gem plan has already ended.
        layout.isAutoBoardSpawn = true;
        m.SetBoardData(layout);
        m.SetFinalCondition(PlayMode::LevelMode, remote, SaveBoardModel::Empty(), false);
        EXPECT_EQ(m.IsGem(), c.gemGoal) << c.name;
        EXPECT_EQ(m.OutOfGem(), c.outOfGem) << c.name;
        EXPECT_EQ(m.IsAutoBoard(), !c.outOfGem) << c.name;
        EXPECT_EQ(m.BoardData().lstGemCondition.size(), c.conditionsLeft) << c.name;
        EXPECT_EQ(GameState::totalGemTarget, c.totalGemTarget) << c.name;
        EXPECT_EQ(m.ScoreCondition(), c.scoreCondition) << c.name;
        EXPECT_FALSE(m.IsLoadFromClient()) << c.name;
    }
}

// Follows a plan to its end. Using up green leaves blue alone, the next draw cuts the maximum from
// 4 to the 2 gems blue still wants, and using those ends the plan and the spawning.
TEST_F(DataConditionFixture, UseGemRemovingTheLastConditionEndsTheGemPlan) {
    StartLevel(GemLevel({{0, 2, false}, {3, 1, false}}), 95);
    EXPECT_EQ(model.MaxGems(), 4);
    // The first argument is the number of gems, the second the colour. Without a colour, as
    // further down, the current condition is used.
    model.UseGem(1, 3);  // green used up and removed
    ASSERT_EQ(model.BoardData().lstGemCondition.size(), 1u);
    // The list has shrunk to one entry, so 0 is the one index that still points into it.
    EXPECT_EQ(model.IndexOfGem(), 0);  // kept within the list
    EXPECT_FALSE(model.OutOfGem());

    random.PushInt(7);
    model.GetGemTypeSpawn(PlayMode::Journey);
    EXPECT_EQ(model.MaxGems(), 2);  // lowered to what blue has left
    EXPECT_EQ(model.GemOnFieldSpawn(), 2);
    model.UseGem(2);
    EXPECT_TRUE(model.BoardData().lstGemCondition.empty());
    EXPECT_TRUE(model.OutOfGem());
    EXPECT_FALSE(model.IsAutoBoard());
    EXPECT_FALSE(model.IsAutoSpawnField());
    // The spent condition is still what the tray reads, with nothing left on it.
    EXPECT_EQ(model.GemOnFieldSpawn(), 0);

    // Nothing further happens: no draw, no log, no division by an empty list.
    engine::LogCapture log;
    // Both calls come after the end of the plan and must return without effect. The roll of 7
    // queued above was taken by the earlier draw.
    model.UseGem(1);
    model.GetGemTypeSpawn(PlayMode::Journey);
    EXPECT_EQ(random.PendingInts(), 0u);
    EXPECT_TRUE(log.Entries().empty());
}

// The draw itself has to remove spent conditions before it picks one. Here that empties the list,
// which ends the plan in journey mode as well.
TEST_F(DataConditionFixture, DrawAfterZeroValuedConditionsWereRemovedNeverDividesByZero) {
    // A condition can sit at 0 in the list when a caller edits it in place rather than through UseGem.
    StartLevel(GemLevel({{0, 3, false}}), 0, PlayMode::Journey);
    model.BoardData().lstGemCondition[0].value = 0;
    model.GetGemTypeSpawn(PlayMode::Journey);
    EXPECT_TRUE(model.BoardData().lstGemCondition.empty());
    EXPECT_TRUE(model.OutOfGem());
}

// Asking for a colour with no condition is logged as an error, and the count of another colour
// must not be touched: blue stays at 3.
TEST_F(DataConditionFixture, ConsumingOutsideTheListOnlyLogs) {
    StartLevel(GemLevel({{0, 3, false}}));
    engine::LogCapture log;
    model.UseGem(2, 1);  // no orange condition
    EXPECT_TRUE(log.Contains("====== Error _indexOfGem Out of Range !!", engine::LogLevel::Error));
    EXPECT_EQ(model.BoardData().lstGemCondition[0].value, 3);
}

// Here the list is empty before the draw, unlike the case where the draw removes the last entry.
// Journey mode then leaves the plan as it is, while daily mode ends it.
TEST_F(DataConditionFixture, EmptyListInLevelModesEntersOutOfGem) {
    StartLevel(GemLevel({{0, 3, true}}));
    model.BoardData().lstGemCondition.clear();
    model.GetGemTypeSpawn(PlayMode::Journey);
    EXPECT_FALSE(model.OutOfGem());  // a journey game only stops
    model.GetGemTypeSpawn(PlayMode::DailyMode);
    EXPECT_TRUE(model.OutOfGem());
}

// Classic games need no layout: the model supplies a condition of 100000 for each of the four
// colours. A continued game also takes over the stored board.
TEST_F(DataConditionFixture, ClassicGamesHaveFourEndlessConditions) {
    remote.isAutoBoard = true;
    remote.isAutoSpawnField = true;
    remote.willSpawnGem = 2;
    SaveBoardModel stored = SaveBoardModel::Empty();
    stored.currentScore = 500;
    model.SetFinalCondition(PlayMode::ClassicContinue, remote, stored, false);
    EXPECT_TRUE(model.IsLoadFromClient());
    EXPECT_EQ(model.SaveBoard(), stored);
    EXPECT_EQ(model.WillSpawnGem(), 2);
    const std::vector<GemCondition> endless = {
        {0, 100000, true}, {1, 100000, true}, {2, 100000, true}, {3, 100000, true}};
    EXPECT_EQ(model.BoardData().lstGemCondition, endless);
    EXPECT_EQ(model.CurrentGemCondition(), endless[0]);
    // Fifty rounds of drawing and using gems must leave all four conditions in the list and the
    // plan running.
    for (int i = 0; i < 50; ++i) {
        model.RandomMaxGemWillSpawn();
        model.GetGemTypeSpawn(PlayMode::ClassicContinue);
        model.UseGem(model.GemOnFieldSpawn());
    }
    EXPECT_EQ(model.BoardData().lstGemCondition.size(), 4u);
    EXPECT_FALSE(model.OutOfGem());

    DataConditionModel fresh{&random};
    // A new classic game is handed the same stored board and has to ignore it, starting from an
    // empty one.
    fresh.SetFinalCondition(PlayMode::ClassicNew, remote, stored, false);
    EXPECT_FALSE(fresh.IsLoadFromClient());
    EXPECT_EQ(fresh.SaveBoard(), SaveBoardModel::Empty());
}

// With a remote count of 3, two calls return false and the third returns true, putting the number
// of gems to spawn back to the remote 5. It is set to 0 beforehand so that the change can be seen.
TEST_F(DataConditionFixture, BlackShapesResetTheGemPlanAtTheRemoteCount) {
    remote.blackShapeCount = 3;
    remote.willSpawnGem = 5;
    model.SetWillSpawnGem(0);
    EXPECT_FALSE(model.CheckBlackShape(remote));
    EXPECT_FALSE(model.CheckBlackShape(remote));
    EXPECT_TRUE(model.CheckBlackShape(remote));
    EXPECT_EQ(model.WillSpawnGem(), 5);
    model.SetWillSpawnGem(0);
    EXPECT_FALSE(model.CheckBlackShape(remote));  // counting starts again
    // Drops the one shape counted just before, so three more calls are needed instead of two.
    model.ResetBlackShapeCount();
    EXPECT_FALSE(model.CheckBlackShape(remote));
    EXPECT_FALSE(model.CheckBlackShape(remote));
    EXPECT_TRUE(model.CheckBlackShape(remote));
}

// Saves twice over a stored game, first with no gem piece in the capture and then with one, to
// show what is kept and what is replaced.
TEST_F(DataConditionFixture, SavingTheClassicBoardKeepsGuardsAndTheLastGemPiece) {
    SaveBoardModel stored = SaveBoardModel::Empty();
    stored.boardData[10] = {true, 2, 3};
    stored.gemOnShape = {4, {{{0.f, 0.f}, 2}}, {2, 0}, 2};
    model.SetFinalCondition(PlayMode::ClassicContinue, remote, stored, false);

    SaveBoardCapture capture;
    capture.cells = EmptyLayoutCells();
    // The capture reports guard 0 for a gem that was stored with 3; the saved cell must keep the
    // 3.
    capture.cells[10] = {true, 2, 0};
    capture.cells[11] = {true, -1, 0};
    capture.currentScore = 320;
    capture.tray = {{1, 0, false}, {-1, -1, false}, {2, 3, false}};
    EXPECT_TRUE(model.SaveDataToPref(PlayMode::ClassicContinue, capture));
    EXPECT_EQ(model.SaveBoard().boardData[10], (DataOnBoard{true, 2, 3}));  // layers as first stored
    EXPECT_EQ(model.SaveBoard().boardData[11], (DataOnBoard{true, -1, 0}));
    EXPECT_EQ(model.SaveBoard().currentScore, 320);
    EXPECT_EQ(model.SaveBoard().lstShapeSpawned, capture.tray);
    EXPECT_EQ(model.SaveBoard().gemOnShape, stored.gemOnShape);  // no gem piece now: the old one stays
    // ...but it is no longer what the tray comes back with: every slot has its own, empty, record.
    EXPECT_EQ(model.SaveBoard().lstGemOnShape, std::vector<DataGemOnShape>(3));
    for (int slot = 0; slot < 3; ++slot) EXPECT_EQ(model.SaveBoard().GemsOfSlot(slot), DataGemOnShape{});

    const DataGemOnShape slot2{2, {{{1.f, 0.f}, 0}}, {0}, 3};
    // With a gem piece in the capture the old record is replaced, and the record of slot 2 is
    // found again under the same index.
    capture.gemPiece = slot2;
    capture.slotGems = {{}, {}, slot2};
    model.SaveDataToPref(PlayMode::ClassicNew, capture);
    EXPECT_EQ(model.SaveBoard().gemOnShape, slot2);
    EXPECT_EQ(model.SaveBoard().GemsOfSlot(0), DataGemOnShape{});
    EXPECT_EQ(model.SaveBoard().GemsOfSlot(2), slot2);

    // Level games do not save a board, which the return value tells the caller.
    EXPECT_FALSE(model.SaveDataToPref(PlayMode::LevelMode, capture));
    model.ResetSaveBoard();
    EXPECT_EQ(model.SaveBoard(), SaveBoardModel::Empty());
}

// Two conditions of INT32_MAX add up to 4294967294, about twice what the total can hold. The sum
// must stop at INT32_MAX and not wrap to a negative number.
TEST_F(DataConditionFixture, HugeLayoutCountsDoNotOverflowTheGemTotal) {
    StartLevel(GemLevel({{0, INT32_MAX, false}, {1, INT32_MAX, false}}));
    EXPECT_EQ(GameState::totalGemTarget, INT32_MAX);
}
