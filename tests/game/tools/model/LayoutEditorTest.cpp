/*
 * Drives the layout editor the way its screen would, by choosing brushes, clicking cells, typing
 * counts and filling at random, and then reads back cells, goals and the remaining budget. Brush 0
 * empties a cell, 1 paints a block and 2 to 5 paint gems of colours 0 to 3, so many expectations
 * rest on that offset of two. Saving and loading must carry a board through a record without
 * changing it. Random draws come from one shared source, so the tests that use it seed or script
 * it first. The last test covers the tap sequence that reveals a code field.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/base/Random.h"
#include "game/foundation/model/LayoutRecords.h"
#include "game/tools/model/DebugUnlock.h"
#include "game/tools/model/LayoutEditor.h"

using tools::LayoutEditor;

namespace {

// The colour counts from 0, unlike the brush that paints it: Goal(e, 1) is the goal raised by
// brush 3. It is used as an index directly, so it must stay below the number of goals.
int Goal(const LayoutEditor& e, int colour) {
    return e.GemGoals()[static_cast<size_t>(colour)].value;
}

}  // namespace

TEST(LayoutEditor, StartsEmptyWithTheGemSwitchOn) {
    LayoutEditor e;
    ASSERT_EQ(e.Cells().size(), 100u);
    for (const tools::EditorCell& c : e.Cells()) {
        EXPECT_EQ(c.data, DataOnBoard{});
        EXPECT_EQ(c.currentIndex, tools::kBrushEmpty);
    }
    EXPECT_TRUE(e.isGem);
    for (int k = 0; k < kLayoutGemColours; ++k) EXPECT_EQ(Goal(e, k), 0);
}

// Each row paints a sequence of brushes on cell 0 and states the cell and the goals after it.
TEST(LayoutEditor, PaintingSetsTheCellAndRaisesGoalsOncePerNewGem) {
    // In cell, the first value says whether the cell is filled, the second is the gem colour or -1
    // for none, and the third is the layer count.
    struct Case {
        const char* name;
        std::vector<int> brushes;
        int layers;  // 0 none, 2 or 3
        bool isScore;
        DataOnBoard cell;
        std::vector<int> goals;
        std::string text;
    };
    // Goals rise but do not fall while painting. With brushes 2, 0, 2 the goal of colour 0 goes to
    // 1, stays 1 when the cell is emptied, then reaches 2. Painting colour 2 over itself adds
    // nothing, while colour 3 over colour 2 leaves both goals at 1.
    const std::vector<Case> cases = {
        {"block", {1}, 0, false, {true, -1, 0}, {0, 0, 0, 0}, "0"},
        {"empty after block", {1, 0}, 0, false, {false, -1, 0}, {0, 0, 0, 0}, "0"},
        {"gem", {2}, 0, false, {true, 0, 0}, {1, 0, 0, 0}, "0"},
        {"gem two layers", {3}, 2, false, {true, 1, 2}, {0, 1, 0, 0}, "2"},
        {"gem three layers", {5}, 3, false, {true, 3, 3}, {0, 0, 0, 1}, "3"},
        {"same colour twice", {4, 4}, 0, false, {true, 2, 0}, {0, 0, 1, 0}, "0"},
        {"other colour over it", {4, 5}, 0, false, {true, 3, 0}, {0, 0, 1, 1}, "0"},
        {"emptied gem keeps goal", {2, 0}, 0, false, {false, -1, 0}, {1, 0, 0, 0}, "0"},
        {"gem again after empty", {2, 0, 2}, 0, false, {true, 0, 0}, {2, 0, 0, 0}, "0"},
        {"gem refused in score mode", {2}, 0, true, {false, -1, 0}, {0, 0, 0, 0}, "0"},
        {"block allowed in score mode", {1}, 0, true, {true, -1, 0}, {0, 0, 0, 0}, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutEditor e;
        e.isScore = c.isScore;
        for (int b : c.brushes) {
            e.SelectBrush(b);
            // The layer flag is set after the brush because choosing brush 0 clears both flags.
            if (c.layers == 2) e.SetUse2Layer(true);
            if (c.layers == 3) e.SetUse3Layer(true);
            e.Click(0);
        }
        EXPECT_EQ(e.Cells()[0].data, c.cell);
        EXPECT_EQ(e.Cells()[0].LayerText(), c.text);
        for (int k = 0; k < kLayoutGemColours; ++k)
            EXPECT_EQ(Goal(e, k), c.goals[static_cast<size_t>(k)]) << k;
    }
}

TEST(LayoutEditor, BrushZeroAndTheLayerFlagsExcludeEachOther) {
    LayoutEditor e;
    e.SetUse2Layer(true);
    e.SetUse3Layer(true);
    EXPECT_FALSE(e.Use2Layer());
    EXPECT_TRUE(e.Use3Layer());
    e.SelectBrush(0);
    EXPECT_FALSE(e.Use2Layer());
    EXPECT_FALSE(e.Use3Layer());
}

TEST(LayoutEditor, TypedGoalIsRaisedToThePaintedGems) {
    LayoutEditor e;
    e.SelectBrush(3);
    for (int i = 0; i < 4; ++i) e.Click(i);
    // Brush 3 has painted four gems of colour 1, so a typed goal of 2 is lifted to 4, while 9 is
    // above that and stays.
    EXPECT_EQ(e.SetGemGoal(1, 2), 4);
    EXPECT_EQ(e.SetGemGoal(1, 9), 9);
    EXPECT_EQ(Goal(e, 1), 9);
}

// The budget of 100 cells: remain + old value caps a count; with no budget a rise is refused.
TEST(LayoutEditor, RandomFillBudget) {
    struct Case {
        int remain, oldValue, newValue, kept, remainAfter;
    };
    // In these rows kept + remainAfter equals remain + oldValue, so no cells are gained or lost.
    // With 10 left and an old value of 5, asking for 100 keeps 15 and leaves 0. Lowering 20 to 10
    // gives ten cells back, and a negative request counts as 0.
    const std::vector<Case> cases = {
        {100, 0, 30, 30, 70}, {70, 30, 50, 50, 50}, {50, 0, 80, 50, 0}, {0, 20, 10, 10, 10},
        {0, 20, 40, 20, 0},   {10, 5, 100, 15, 0},  {40, 0, -3, 0, 40}, {0, 0, 1, 0, 0},
    };
    for (const Case& c : cases) {
        // ApplyBudget changes its first argument, so it gets a copy and the table stays constant.
        int remain = c.remain;
        EXPECT_EQ(tools::ApplyBudget(remain, c.oldValue, c.newValue), c.kept)
            << c.remain << " " << c.newValue;
        EXPECT_EQ(remain, c.remainAfter);
    }
    LayoutEditor e;
    // The counts share one budget: 60 leaves 40, which caps the second request for 60. Lowering
    // brush 1 from 60 to 10 then frees 50 cells.
    EXPECT_EQ(e.SetRandomCount(1, 60), 60);
    EXPECT_EQ(e.SetRandomCount(2, 60), 40);
    EXPECT_EQ(e.RemainBudget(), 0);
    EXPECT_EQ(e.SetRandomCount(2, 50), 40);  // refused: the field shows the old value
    EXPECT_EQ(e.SetRandomCount(1, 10), 10);
    EXPECT_EQ(e.RemainBudget(), 50);
}

TEST(LayoutEditor, ReservoirSampling) {
    const std::vector<int> items{10, 11, 12, 13, 14};
    EXPECT_EQ(tools::PickRandom(items, 9), items);  // fewer items than asked: all of them
    EXPECT_TRUE(tools::PickRandom(items, 0).empty());
    engine::ScriptedRandom scripted;
    // The shared source now points at a local object, so it has to be reset before this test ends;
    // otherwise later draws would use a destroyed object.
    engine::Random::SetSource(&scripted);
    // Items 4 and 5 (j = 4, 5) draw r in [0, j): 1 replaces slot 1, 4 is past n and is dropped.
    scripted.PushInt(1);
    scripted.PushInt(4);
    // The slots start as 10, 11, 12. Item 13 overwrites 11 in slot 1, and 14 finds no slot.
    EXPECT_EQ(tools::PickRandom(items, 3), (std::vector<int>{10, 13, 12}));
    engine::Random::SetSource(nullptr);
    // Drawn at random, every pick is distinct and each item is about equally likely.
    engine::Random::Seed(7);
    std::vector<int> seen(20, 0);
    for (int round = 0; round < 2000; ++round) {
        const std::vector<int> pick = tools::PickRandomIndices(20, 5);
        // A set drops duplicates, so a size of 5 proves that the picks are distinct.
        ASSERT_EQ(std::set<int>(pick.begin(), pick.end()).size(), 5u);
        for (int i : pick) ++seen[static_cast<size_t>(i)];
    }
    // 2000 rounds of 5 picks over 20 items average 500 per item. The standard deviation is about
    // 19, so a margin of 120 leaves wide room for chance, and the fixed seed makes the run
    // repeatable.
    for (int n : seen) EXPECT_NEAR(n, 500, 120);
}

TEST(LayoutEditor, RandomFillPlacesTheCountsAndSetsGoals) {
    engine::Random::Seed(3);
    LayoutEditor e;
    e.SetRandomCount(1, 20);
    e.SetRandomCount(2, 5);
    e.SetRandomCount(5, 7);
    // Extras are indexed one above the colour, so slot 1 adds to the goal of colour 0. The extra
    // gems raise the goal only: the board still holds 5 of that colour.
    e.SetExtra(1, 2);
    e.RandomToBoard();
    EXPECT_EQ(e.AmountGemByTypeOnBoard(1), 20);
    EXPECT_EQ(e.AmountGemByTypeOnBoard(2), 5);
    EXPECT_EQ(e.AmountGemByTypeOnBoard(5), 7);
    EXPECT_EQ(Goal(e, 0), 7);  // 5 placed + 2 extra
    EXPECT_EQ(Goal(e, 3), 7);
}

// The toggle fill splits its gem count over the used colours; tiny counts (r <= 2) still add up.
TEST(LayoutEditor, ToggleFillSplitsTheGemCount) {
    for (int gems : {0, 1, 2, 3, 12}) {
        engine::Random::Seed(static_cast<uint64_t>(gems));
        LayoutEditor e;
        // Colours 0, 1 and 3 are switched on; colour 2 stays off, so its brush, 4, must place
        // nothing.
        e.toggleGems[0].IsUse = true;
        e.toggleGems[1].IsUse = true;
        e.toggleGems[3].IsUse = true;
        EXPECT_EQ(e.SetToggleBlocks(95), 95);
        EXPECT_EQ(e.SetToggleGems(gems), std::min(gems, 5));
        // Going from 95 blocks to 90 widens the room for gems from 5 to 10. The gem count has to
        // be set again, because the first call may have cut it: 12 became 5 and now becomes 10.
        e.SetToggleBlocks(90);
        e.SetToggleGems(gems);
        e.RandomToBoardByToggle();
        int placed = 0;
        for (int b = 2; b < 6; ++b) placed += e.AmountGemByTypeOnBoard(b);
        EXPECT_EQ(placed, std::min(gems, 10)) << gems;
        EXPECT_EQ(e.AmountGemByTypeOnBoard(4), 0);
        EXPECT_EQ(e.AmountGemByTypeOnBoard(1), 90);
    }
}

TEST(LayoutEditor, ExtraGemSplitKeepsTheTotal) {
    engine::Random::Seed(11);
    LayoutEditor e;
    e.toggleGems[1].IsUse = true;
    e.toggleGems[2].IsUse = true;
    e.SplitExtraGems(9);
    // Toggles 1 and 2 map to extra slots 2 and 3. How the 9 gems are divided depends on the draw,
    // so only the sum is fixed, and slot 1 must stay empty.
    EXPECT_EQ(e.ExtraGems()[2].value + e.ExtraGems()[3].value, 9);
    EXPECT_EQ(e.NumOfUseGem(), e.ExtraGems()[3].value);
    EXPECT_EQ(e.ExtraGems()[1].value, 0);
}

TEST(LayoutEditor, SaveThenLoadRoundTripsWithoutTouchingTheCaller) {
    LayoutEditor e;
    e.SelectBrush(1);
    e.Click(0);
    e.SelectBrush(4);
    e.SetUse3Layer(true);
    e.Click(11);
    e.Click(12);
    e.SetScore(300);
    e.SetIsBoardAuto();
    e.AddToHardSpawn({1, 2, 3});
    const BoardDataModel saved = e.SaveBoard();
    EXPECT_EQ(saved.boardData[0], (DataOnBoard{true, -1, 0}));
    EXPECT_EQ(saved.boardData[11], (DataOnBoard{true, 2, 3}));
    ASSERT_EQ(saved.lstGemCondition.size(), 4u);
    // The record stores the colour, 2, where the editor's own goal holds the brush number, 4. The
    // value 2 comes from the two clicks with that brush.
    EXPECT_EQ(saved.lstGemCondition[2], (GemCondition{2, 2, false}));
    EXPECT_TRUE(saved.is3Layer);
    EXPECT_EQ(saved.scoreCondition, 300);
    // The text form of the shipped layouts reads back to the same record.
    EXPECT_EQ(BoardDataModelFromJson(engine::Json::parse(ToJsonText(saved))), saved);

    LayoutEditor other;
    // This copy is what shows whether LoadBoard altered the record it was given.
    const BoardDataModel before = saved;
    other.LoadBoard(saved);
    other.LoadBoard(saved);  // a second load does not number the goals up again
    EXPECT_EQ(saved, before);
    EXPECT_EQ(other.SaveBoard(), saved);
}

TEST(LayoutEditor, LoadBeforeAnySaveStartsFromAnEmptyRecord) {
    BoardDataModel layout = BoardDataModel::Empty();
    layout.is2Layer = true;
    layout.numOfBlockSpawn = 7;
    layout.isCollectGem = true;
    layout.boardData[5] = {true, 1, 2};
    LayoutEditor e;
    e.LoadBoard(layout);
    ASSERT_TRUE(e.BoardData().has_value());
    EXPECT_TRUE(e.BoardData()->is2Layer);
    // The first load does not copy the whole layout into the record: is2Layer comes across, but
    // the 7 set above does not.
    EXPECT_EQ(e.BoardData()->numOfBlockSpawn, 0);
    EXPECT_EQ(e.NumOfUseGem(), 0);
    EXPECT_TRUE(e.Use2Layer());
    EXPECT_FALSE(e.isGem);
    // The brush index is rebuilt from the stored colour: 1 + 2 gives 3.
    EXPECT_EQ(e.Cells()[5].currentIndex, 3);
    EXPECT_EQ(e.Cells()[5].data, (DataOnBoard{true, 1, 2}));
}

// A shipped layout lists only the colours it asks for, in any order; the editor keeps one goal per
// colour, so a gem painted after loading raises its own colour's goal.
TEST(LayoutEditor, LoadedGoalsStayByColourAndPaintingRaisesTheRightOne) {
    BoardDataModel layout = BoardDataModel::Empty();
    // Colour 9 does not exist, so its entry is dropped and its 4 appears in no goal. Colours 1 and
    // 2 are not listed and get 0.
    layout.lstGemCondition = {{3, 5, true}, {0, 2, false}, {9, 4, false}};
    LayoutEditor e;
    e.LoadBoard(layout);
    ASSERT_EQ(e.GemGoals().size(), static_cast<size_t>(kLayoutGemColours));
    const int expected[] = {2, 0, 0, 5};
    for (int k = 0; k < kLayoutGemColours; ++k) {
        EXPECT_EQ(e.GemGoals()[static_cast<size_t>(k)].gemType, k + tools::kFirstGemBrush) << k;
        EXPECT_EQ(Goal(e, k), expected[k]) << k;
    }
    EXPECT_TRUE(e.GemGoals()[3].canExceed);
    e.SelectBrush(tools::kFirstGemBrush + 0);
    ASSERT_TRUE(e.Click(40));
    // Painting continues from the loaded goal of 2 instead of starting again at 1.
    EXPECT_EQ(Goal(e, 0), 3);
    EXPECT_EQ(Goal(e, 3), 5);
    EXPECT_EQ(e.SetGemGoal(1, 6), 6);
    EXPECT_EQ(Goal(e, 1), 6);
    EXPECT_EQ(Goal(e, 0), 3);
}

// The hidden taps: the code field shows only after the whole sequence; a wrong tap starts over.
TEST(DebugUnlock, TapSequenceAndCode) {
    const tools::DebugUnlockSettings s;
    ASSERT_EQ(s.sequence.size(), 9u);
    ASSERT_EQ(s.code.size(), 21u);
    ASSERT_EQ(s.key.size(), 16u);
    struct Case {
        const char* name;
        std::vector<int> taps;
        bool shown;
    };
    // 77 serves as the wrong tap, so it must not be an id used in the sequence.
    std::vector<int> wrongLast = s.sequence;
    wrongLast.back() = 77;
    std::vector<int> restart = {s.sequence[0], s.sequence[1], 77};
    restart.insert(restart.end(), s.sequence.begin(), s.sequence.end());
    // Once the field is shown, a further wrong tap does not hide it again.
    std::vector<int> extra = s.sequence;
    extra.push_back(77);
    const std::vector<Case> cases = {
        {"none", {}, false},        {"whole", s.sequence, true},    {"wrong last", wrongLast, false},
        {"restart", restart, true}, {"taps after it", extra, true},
    };
    for (const Case& c : cases) {
        tools::DebugUnlock u;
        EXPECT_FALSE(u.EnterCode(s.code)) << c.name;  // the field is hidden
        for (int id : c.taps) u.Tap(id);
        EXPECT_EQ(u.CodeFieldShown(), c.shown) << c.name;
        // A wrong code leaves the field open, since the right one must still work on the next
        // line. Accepting the right code then hides the field.
        EXPECT_FALSE(u.EnterCode("nope"));
        EXPECT_EQ(u.EnterCode(s.code), c.shown) << c.name;
        EXPECT_FALSE(u.CodeFieldShown());
    }
    // The stored switch lasts one launch.
    int stored = 1;
    // The call clears the stored value through its argument, so the second one finds the switch
    // off.
    EXPECT_TRUE(tools::DebugUnlock::ConsumeSwitch(stored));
    EXPECT_FALSE(tools::DebugUnlock::ConsumeSwitch(stored));
}
