/*
 * Drives BoardModel through previews, whole moves and direct clears, mostly on hand-built boards,
 * and compares what comes back with cells, lines and gem counts worked out beforehand. Place runs
 * the full path: the piece is laid, the lines it completes are listed, and the clearing walk
 * records one visit per cell per line, so a crossing is visited twice. Preview names the same
 * lines without touching the board, while ClearLines and ClearSlot enter the clearing step
 * directly. A run of random moves then holds the model against its bit masks. No test shares a
 * board with another, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "game/board/model/BoardModel.h"
#include "game/foundation/model/ShapeLibrary.h"

namespace {

// The order of the cells matters: targets and highlightedBlocks follow it, and cell 0 is the one
// that lands on the anchor.
ShapeData Piece(std::vector<BlockCell> cells) {
    return ShapeData::FromCells(0, cells);
}

// Copies the list into a vector so that it can be compared with a literal; the order of completion
// is kept.
std::vector<int> Lines(const LineList& lines) {
    return {lines.begin(), lines.end()};
}

// Row 5 is full but for columns 3 and 4, column 3 full but for rows 4 and 5.
BoardModel RowAndColumnAlmostFull() {
    BoardModel b(10);
    for (int c = 0; c < 10; ++c) {
        // Both loops must skip (5,3), the cell the two lines share, or the other loop would fill
        // it. Row 5 then lacks (5,3) and (5,4), column 3 lacks (4,3) and (5,3).
        if (c != 3 && c != 4) b.SetBlock(5, c);
    }
    for (int r = 0; r < 10; ++r) {
        if (r != 4 && r != 5) b.SetBlock(r, 3);
    }
    return b;
}

// Equal bits only show that the same cells are filled; gems and their layers may still differ, so
// the contents are compared as well. Both boards must have the same size, since a's size bounds
// the reads from b.
bool SameBoard(const BoardModel& a, const BoardModel& b) {
    if (!(a.Bits() == b.Bits())) return false;
    for (int r = 0; r < a.Size(); ++r) {
        for (int c = 0; c < a.Size(); ++c) {
            if (!(a.At(r, c) == b.At(r, c))) return false;
        }
    }
    return true;
}

TEST(BoardPreview, ARowAndAColumnAtOnceShowNineteenCellsAndLeaveTheBoardAlone) {
    const BoardModel board = RowAndColumnAlmostFull();
    const BoardModel before = board;
    const ShapeData square = Piece({{0, 0}, {0, 1}, {1, 0}, {1, 1}});
    ASSERT_TRUE(board.Fits(square, 4, 3));

    // The square fills all three missing cells, (4,3), (5,3) and (5,4), so both lines complete at
    // once. Ten cells of row 5 and ten of column 3 share (5,3), which leaves 19.
    const PlacementPreview p = board.Preview(square, 4, 3);
    EXPECT_EQ(p.targets, (std::vector<BoardCell>{{4, 3}, {4, 4}, {5, 3}, {5, 4}}));
    EXPECT_EQ(p.fullRows, std::vector<int>{5});
    EXPECT_EQ(p.fullCols, std::vector<int>{3});
    ASSERT_EQ(p.clearCells.size(), 19u);
    // A list of 19 could still hold a cell twice and miss another; the set shows that all are
    // different.
    std::set<std::pair<int, int>> distinct;
    for (const BoardCell& c : p.clearCells) {
        EXPECT_TRUE(c.row == 5 || c.col == 3);
        distinct.insert({c.row, c.col});
    }
    EXPECT_EQ(distinct.size(), 19u);
    // Block (4,4) lies in neither line; the other three do.
    EXPECT_EQ(p.highlightedBlocks, (std::vector<int>{0, 2, 3}));
    EXPECT_TRUE(SameBoard(board, before));
    EXPECT_FALSE(board.IsFill(4, 3));
}

TEST(BoardPreview, APieceThatDoesNotFitPreviewsNothing) {
    const BoardModel board = RowAndColumnAlmostFull();
    // The first block would land on (5,2), which is already filled, although (5,3) beside it is
    // free.
    const PlacementPreview p = board.Preview(Piece({{0, 0}, {0, 1}}), 5, 2);
    EXPECT_TRUE(p.targets.empty());
    EXPECT_TRUE(p.clearCells.empty());
}

TEST(BoardPlace, LinesAreListedInTheOrderTheirLastBlockCompletesThem) {
    // Columns 0 and 1 are full but for row 9; the domino completes column 0, then row 9 never,
    // then column 1.
    BoardModel b(10);
    for (int r = 0; r < 9; ++r) {
        b.SetBlock(r, 0);
        b.SetBlock(r, 1);
    }
    const MoveResult m = b.Place(Piece({{0, 0}, {0, 1}}), 9, 0);
    EXPECT_EQ(Lines(m.fullCols), (std::vector<int>{0, 1}));
    EXPECT_TRUE(m.fullRows.empty());
    EXPECT_EQ(m.lines, 2);
    // Two columns of ten cells give 20 visits. Nothing else was on the board, so it ends empty.
    EXPECT_EQ(m.clear.visits.size(), 20);
    EXPECT_EQ(b.Bits().FreeCount(), 100);
}

// What a gem with the given layer goes through when two lines cross on it: first is the outcome of
// the row pass, second that of the column pass, and the last two fields are the state of the cell
// afterwards.
struct CrossingCase {
    int layer;
    ClearOutcome first, second;
    bool staysFilled;
    int layerLeft;
};

class GemAtCrossing : public ::testing::TestWithParam<CrossingCase> {};

// The cell where a cleared row and column cross is cleared twice.
TEST_P(GemAtCrossing, IsClearedOncePerLine) {
    BoardModel b(10);
    for (int c = 0; c < 10; ++c) {
        if (c != 4) b.SetBlock(5, c);
    }
    for (int r = 0; r < 10; ++r) {
        if (r != 4 && r != 5) b.SetBlock(r, 3);
    }
    const CrossingCase& k = GetParam();
    // Replaces the plain block at the crossing, which is filled before the move, so the piece has
    // to go around it.
    b.SetGem(5, 3, GemType::ORANGE, k.layer);
    // ##   on (4,3), (4,4), (5,4): completes row 5 and column 3 around the gem.
    // .#
    const MoveResult m = b.Place(Piece({{0, 0}, {0, 1}, {1, 1}}), 4, 3);
    ASSERT_EQ(Lines(m.fullRows), std::vector<int>{5});
    ASSERT_EQ(Lines(m.fullCols), std::vector<int>{3});
    std::vector<SlotClear> atCrossing;
    for (const SlotClear& v : m.clear.visits) {
        if (v.cell == BoardCell{5, 3}) atCrossing.push_back(v);
    }
    // Stops the test here if the count is wrong, because the lines below read both entries by
    // index.
    ASSERT_EQ(atCrossing.size(), 2u);
    EXPECT_EQ(atCrossing[0].outcome, k.first);
    EXPECT_EQ(atCrossing[1].outcome, k.second);
    EXPECT_EQ(b.IsFill(5, 3), k.staysFilled);
    EXPECT_EQ(b.At(5, 3).gemLayer, k.layerLeft);
    EXPECT_EQ(m.clear.collected, k.staysFilled ? 0 : 1);
    EXPECT_EQ(m.clear.collectedByColour[ToInt(GemType::ORANGE)], k.staysFilled ? 0 : 1);
    // Both lines are gone; only the piece block outside them, (4,4), is left.
    EXPECT_EQ(b.Bits().FilledCount(), k.staysFilled ? 2 : 1);
}

// Layers 0 and 1 are both collected in the first pass, so the second finds an empty cell and
// reports Plain. Layer 3 goes to 2 and then to 1, and the gem stays on the board.
INSTANTIATE_TEST_SUITE_P(
    Layers, GemAtCrossing,
    ::testing::Values(CrossingCase{0, ClearOutcome::Collected, ClearOutcome::Plain, false, 0},
                      CrossingCase{1, ClearOutcome::Collected, ClearOutcome::Plain, false, 0},
                      CrossingCase{2, ClearOutcome::LayerStripped, ClearOutcome::Collected, false, 0},
                      CrossingCase{3, ClearOutcome::LayerStripped, ClearOutcome::LayerStripped, true, 1}));

struct LayerCase {
    int layer;
    std::vector<ClearOutcome> clears;  // until collected
};

class GuardedGem : public ::testing::TestWithParam<LayerCase> {};

// Clears one cell repeatedly without any full line. The cell must count as filled before each
// clear, and the gem's colour is reported even by the clear that removes it.
TEST_P(GuardedGem, LosesOneLayerPerClearAndIsCollectedBare) {
    BoardModel b(10);
    b.SetGem(2, 2, GemType::GREEN, GetParam().layer);
    for (size_t i = 0; i < GetParam().clears.size(); ++i) {
        EXPECT_TRUE(b.IsFill(2, 2)) << "before clear " << i;
        const SlotClear v = b.ClearSlot(2, 2);
        EXPECT_EQ(v.outcome, GetParam().clears[i]) << "clear " << i;
        EXPECT_EQ(v.gemType, GemType::GREEN);
    }
    EXPECT_FALSE(b.IsFill(2, 2));
    EXPECT_EQ(b.At(2, 2), CellContent{});
}

INSTANTIATE_TEST_SUITE_P(
    Layers, GuardedGem,
    ::testing::Values(
        LayerCase{0, {ClearOutcome::Collected}}, LayerCase{1, {ClearOutcome::Collected}},
        LayerCase{2, {ClearOutcome::LayerStripped, ClearOutcome::Collected}},
        LayerCase{3, {ClearOutcome::LayerStripped, ClearOutcome::LayerStripped, ClearOutcome::Collected}}));

TEST(BoardPlace, PieceGemsLandOnTheirBlocksWithTheirLayers) {
    BoardModel b(10);
    const ShapeData line = Piece({{0, 0}, {0, 1}, {0, 2}});
    // Gems sit on blocks 1 and 2. Layers are looked up by block, not by gem: block 1 takes the 3,
    // and the entry for block 0 goes unused because that block has no gem.
    const std::vector<GemOnCoor> gems{{{0.f, 1.f}, 0}, {{0.f, 2.f}, 0}};
    // The layer list is one short: the last gem block gets no guard rather than a bad read.
    const std::vector<int> layers{0, 3};
    const MoveResult m = b.Place(line, 3, 4, gems, GemType::BLUE, layers);
    EXPECT_EQ(m.lines, 0);
    EXPECT_EQ(b.At(3, 4), (CellContent{true, false, GemType::NONE, 0}));
    EXPECT_EQ(b.At(3, 5), (CellContent{true, true, GemType::BLUE, 3}));
    EXPECT_EQ(b.At(3, 6), (CellContent{true, true, GemType::BLUE, 0}));
}

TEST(BoardPlace, WhereThePieceDoesNotFitNothingHappens) {
    BoardModel b = RowAndColumnAlmostFull();
    const BoardModel before = b;
    // Here (9,9) is free but the second block would fall on column 10, outside the board. The
    // piece must be refused as a whole, without its first block being laid.
    const MoveResult m = b.Place(Piece({{0, 0}, {0, 1}}), 9, 9);
    EXPECT_FALSE(m.placed);
    EXPECT_TRUE(m.targets.empty());
    EXPECT_TRUE(SameBoard(b, before));
}

// The one clear rule, cell by cell.
TEST(ClearCell, EmptiesBlocksStripsGuardsAndCollectsBareGems) {
    struct Case {
        CellContent before;
        ClearOutcome outcome;
        CellContent after;
    };
    // The outcome changes between layers 1 and 2: a gem at 1 is collected just like a bare one,
    // while 2 drops to 1 and stays filled.
    const Case cases[] = {
        {{}, ClearOutcome::Plain, {}},
        {{true, false, GemType::NONE, 0}, ClearOutcome::Plain, {}},
        {{true, true, GemType::BLUE, 0}, ClearOutcome::Collected, {}},
        {{true, true, GemType::BLUE, 1}, ClearOutcome::Collected, {}},
        {{true, true, GemType::GREEN, 2}, ClearOutcome::LayerStripped, {true, true, GemType::GREEN, 1}},
        {{true, true, GemType::GREEN, 3}, ClearOutcome::LayerStripped, {true, true, GemType::GREEN, 2}},
        // An emptied cell keeps no gem, whatever it held.
        {{false, true, GemType::GREEN, 3}, ClearOutcome::Plain, {}},
    };
    for (const Case& c : cases) {
        CellContent cell = c.before;
        EXPECT_EQ(ClearCell(cell), c.outcome) << c.before.gemLayer;
        EXPECT_EQ(cell, c.after) << c.before.gemLayer;
    }
}

TEST(BoardClear, LinesListedTwiceOrOutsideTheBoardAreClearedOnce) {
    BoardModel b(10);
    for (int c = 0; c < 10; ++c) b.SetBlock(2, c);
    b.SetGem(2, 4, GemType::YELLOW, 0);
    // Only row 2 exists on a board of ten. A second walk over it would not change the gem count,
    // but it would show as 20 visits instead of 10.
    const std::vector<int> rows{2, 2, -1, 10};
    const ClearResult clear = b.ClearLines(rows, std::vector<int>{});
    EXPECT_EQ(clear.visits.size(), 10);
    EXPECT_EQ(clear.collected, 1);
    EXPECT_EQ(clear.collectedByColour[ToInt(GemType::YELLOW)], 1);
    EXPECT_EQ(b.Bits().FreeCount(), 100);
}

// A two-layer gem where a cleared row and column cross loses its guard in the row pass and is
// collected in the column pass: the cell ends empty.
TEST(BoardClear, AGemStrippedThenCollectedInOneWalkLeavesItsCellFree) {
    BoardModel b(10);
    for (int i = 0; i < 10; ++i) {
        b.SetBlock(4, i);
        b.SetBlock(i, 6);
    }
    // Set after the loop, which writes a plain block to (4,6) twice and would otherwise overwrite
    // the gem.
    b.SetGem(4, 6, GemType::ORANGE, 2);
    const ClearResult clear = b.ClearLines(std::vector<int>{4}, std::vector<int>{6});
    // The two lines cover 19 different cells, but the crossing is visited in both passes.
    EXPECT_EQ(clear.visits.size(), 20);
    EXPECT_EQ(clear.collected, 1);
    EXPECT_FALSE(b.IsFill(4, 6));
    EXPECT_EQ(b.At(4, 6), CellContent{});
    EXPECT_EQ(b.Bits().FreeCount(), 100);
}

// Without gems the ordered walk and the bit masks must agree on every move: same lines, same board.
TEST(BoardPlace, AgreesWithTheBitBoardOnRandomMoves) {
    // The fixed seed makes every run play the same moves, so a failure can be repeated.
    std::mt19937 rng(99);
    int movesWithLines = 0;
    // Size 16 uses every bit of the 16-bit row and column masks.
    for (int size : {6, 10, 16}) {
        for (int trial = 0; trial < 30; ++trial) {
            BoardModel model(size);
            for (int r = 0; r < size; ++r) {
                for (int c = 0; c < size; ++c) {
                    // Mostly full boards, so that moves complete lines.
                    if (rng() % 100 < 75) model.SetBlock(r, c);
                }
            }
            // The board is not rebuilt between shapes, so each piece meets what the earlier moves
            // left, and one that fits nowhere is skipped.
            for (const ScriptableShapeData& shape : ShapeLibrary::Shipped().Shapes()) {
                const ShapeData& piece = shape.lstShapeData[rng() % shape.lstShapeData.size()];
                const auto anchor = model.Bits().FirstFit(piece);
                if (!anchor) continue;
                const PlacementPreview preview = model.Preview(piece, anchor->row, anchor->col);
                // Turns the preview's line lists into masks, where row 5 becomes 1 << 5 = 32, to
                // compare them with the bit board's answer.
                LineSet previewed;
                for (int r : preview.fullRows)
                    previewed.rows = static_cast<uint16_t>(previewed.rows | (1u << r));
                for (int c : preview.fullCols)
                    previewed.cols = static_cast<uint16_t>(previewed.cols | (1u << c));
                // Taken before the model moves, and asked for its completed lines before
                // PlaceAndClear changes it, so all three answers start from the same position.
                BoardBits bits = model.Bits();
                ASSERT_EQ(bits.LinesCompletedBy(piece, anchor->row, anchor->col), previewed) << shape.name;
                const LineSet cleared = bits.PlaceAndClear(piece, anchor->row, anchor->col);
                const MoveResult move = model.Place(piece, anchor->row, anchor->col);
                ASSERT_EQ(cleared, previewed) << shape.name;
                ASSERT_EQ(move.lines, cleared.Count());
                ASSERT_EQ(model.Bits(), bits) << shape.name;
                movesWithLines += move.lines > 0;
            }
        }
    }
    // Keeps the test from passing on moves that complete nothing, where agreement about clearing
    // would mean little.
    EXPECT_GT(movesWithLines, 50);
}

TEST(BoardModel, NonFillCellsAreListedRowByRow) {
    BoardModel b(3);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) b.SetBlock(r, c);
    }
    // Freed in the opposite order to the expected list, so the result must follow the position of
    // the cells and not the order in which they were emptied.
    b.SetEmpty(2, 0);
    b.SetEmpty(0, 2);
    EXPECT_EQ(b.NonFillCells(), (std::vector<BoardCell>{{0, 2}, {2, 0}}));
}

}  // namespace
