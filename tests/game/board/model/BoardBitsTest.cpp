#include <gtest/gtest.h>

#include <random>

#include "game/board/model/BoardBits.h"
#include "game/foundation/model/ShapeLibrary.h"
#include "game/foundation/model/GameConst.h"

namespace {

// Draws a board from rows of '#' (filled) and '.' (empty).
BoardBits Board(const std::vector<std::string>& rows) {
    BoardBits b(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        for (int c = 0; c < static_cast<int>(rows[r].size()); ++c) b.Set(r, c, rows[r][c] == '#');
    }
    return b;
}

ShapeData Piece(std::vector<BlockCell> cells) {
    return ShapeData::FromCells(0, cells);
}

// The anchor rule written out block by block, to check the bit tests against.
bool FitsByBlocks(const BoardBits& b, const ShapeData& p, int r, int c) {
    const BlockCell a = p.cells.front();
    for (const BlockCell& cell : p.cells) {
        const int row = r + cell.x - a.x;
        const int col = c + cell.y - a.y;
        if (row < 0 || col < 0 || row >= b.Size() || col >= b.Size()) return false;
        if (b.Get(row, col)) return false;
    }
    return true;
}

const ShapeData kLine3 = Piece({{0, 0}, {0, 1}, {0, 2}});
const ShapeData kColumn3 = Piece({{0, 0}, {1, 0}, {2, 0}});
// Anchor not in the box's first column:  .#  /  ##
const ShapeData kHook = Piece({{0, 1}, {1, 0}, {1, 1}});
const ShapeData kDot = Piece({{0, 0}});

struct FitCase {
    const char* what;
    const ShapeData* piece;
    int row, col;
    bool fits;
};

class FitTable : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitTable, FollowsTheAnchorRule) {
    BoardBits b(10);
    b.Set(5, 5, true);
    const FitCase& k = GetParam();
    EXPECT_EQ(b.Fits(*k.piece, k.row, k.col), k.fits);
    EXPECT_EQ(FitsByBlocks(b, *k.piece, k.row, k.col), k.fits);
}

INSTANTIATE_TEST_SUITE_P(Board, FitTable,
                         ::testing::Values(FitCase{"line_at_right_edge", &kLine3, 0, 7, true},
                                           FitCase{"line_one_past_right_edge", &kLine3, 0, 8, false},
                                           FitCase{"column_at_bottom", &kColumn3, 7, 0, true},
                                           FitCase{"column_one_past_bottom", &kColumn3, 8, 0, false},
                                           FitCase{"onto_filled_cell", &kLine3, 5, 3, false},
                                           FitCase{"beside_filled_cell", &kLine3, 5, 6, true},
                                           FitCase{"hook_needs_column_left_of_anchor", &kHook, 0, 0, false},
                                           FitCase{"hook_at_left_edge", &kHook, 0, 1, true},
                                           FitCase{"anchor_left_of_board", &kDot, 0, -1, false},
                                           FitCase{"anchor_below_board", &kDot, 10, 0, false}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(BoardBits, TheOnlyFreeCellIsFoundInEveryCorner) {
    for (const BoardCell corner : {BoardCell{0, 0}, BoardCell{0, 9}, BoardCell{9, 0}, BoardCell{9, 9}}) {
        BoardBits b(10);
        b.FillAll();
        b.Set(corner.row, corner.col, false);
        EXPECT_EQ(b.FreeCount(), 1);
        EXPECT_TRUE(b.FitsAnywhere(kDot));
        ASSERT_TRUE(b.FirstFit(kDot).has_value());
        EXPECT_EQ(*b.FirstFit(kDot), corner);
        EXPECT_FALSE(b.FitsAnywhere(kLine3));
        EXPECT_FALSE(b.FitsAnywhere(kColumn3));
    }
}

TEST(BoardBits, FirstFitScansAnchorsRowByRow) {
    // The hook's anchor is its top block, one column right of its box.
    const BoardBits b = Board({"##########", "#####.####", "####..####", "##########", "..........",
                               "..........", "..........", "..........", "..........", ".........."});
    ASSERT_TRUE(b.FirstFit(kHook).has_value());
    EXPECT_EQ(*b.FirstFit(kHook), (BoardCell{1, 5}));
    EXPECT_EQ(*b.FirstFit(kLine3), (BoardCell{4, 0}));
    EXPECT_EQ(b.AllFits(kHook).front(), (BoardCell{1, 5}));
}

// Every shipped rotation on random boards of several sizes: the bit tests agree with the block rule.
TEST(BoardBits, BitTestsAgreeWithTheBlockRuleOnRandomBoards) {
    const ShapeLibrary& lib = ShapeLibrary::Shipped();
    std::mt19937 rng(12345);
    for (int size : {3, 7, 10, 13, 16}) {
        for (int trial = 0; trial < 20; ++trial) {
            BoardBits b(size);
            const int fillPercent = 20 + trial * 4;
            for (int r = 0; r < size; ++r) {
                for (int c = 0; c < size; ++c) b.Set(r, c, static_cast<int>(rng() % 100) < fillPercent);
            }
            for (const ScriptableShapeData& shape : lib.Shapes()) {
                for (const ShapeData& p : shape.lstShapeData) {
                    std::vector<BoardCell> expected;
                    for (int r = -1; r <= size; ++r) {
                        for (int c = -1; c <= size; ++c) {
                            const bool fit = FitsByBlocks(b, p, r, c);
                            ASSERT_EQ(b.Fits(p, r, c), fit) << shape.name << " at " << r << "," << c;
                            if (fit) expected.push_back({r, c});
                        }
                    }
                    ASSERT_EQ(b.AllFits(p.mask), expected) << shape.name;
                    ASSERT_EQ(b.FitsAnywhere(p), !expected.empty()) << shape.name;
                    ASSERT_EQ(b.FirstFit(p).has_value(), !expected.empty());
                    if (!expected.empty()) {
                        ASSERT_EQ(*b.FirstFit(p), expected.front()) << shape.name;
                    }
                }
            }
        }
    }
}

TEST(BoardBits, SizeComesFromTheGameConstantsAndIsClamped) {
    EXPECT_EQ(BoardBits().Size(), GameConst::boardSize);
    EXPECT_EQ(BoardBits(0).Size(), 1);
    EXPECT_EQ(BoardBits(40).Size(), BoardBits::kMaxSize);
    BoardBits big(16);
    EXPECT_EQ(big.FreeCount(), 256);
    big.Set(15, 15, true);
    EXPECT_TRUE(big.Get(15, 15));
    EXPECT_TRUE(big.Get(16, 0)) << "outside reads as filled";
}

TEST(BoardBits, LinesCompletedByAPlacementLeaveTheBoardAlone) {
    // Row 9 misses columns 0..2; column 0 misses rows 7..9: an L of three down and two across
    // completes both at once.
    std::vector<std::string> rows(10, "#.........");
    rows[7] = ".########.";
    rows[8] = ".########.";
    rows[9] = "...#######";
    const BoardBits before = Board(rows);
    const ShapeData corner = Piece({{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}});
    BoardBits b = before;
    const LineSet lines = b.LinesCompletedBy(corner.mask, 7, 0);
    EXPECT_EQ(lines.rows, 1u << 9);
    EXPECT_EQ(lines.cols, 1u << 0);
    EXPECT_EQ(b, before);

    const LineSet cleared = b.PlaceAndClear(corner.mask, 7, 0);
    EXPECT_EQ(cleared, lines);
    // Rows 7 and 8 keep all but the cells of the cleared column; row 9 is empty.
    EXPECT_EQ(b.RowBits(9), 0u);
    EXPECT_EQ(b.RowBits(8), 0x1FEu);
    EXPECT_EQ(b.RowBits(0), 0u);
}

TEST(BoardBits, AFullLineThePieceDoesNotTouchIsNotCounted) {
    std::vector<std::string> rows(10, "..........");
    rows[0] = "##########";  // left full by a layout
    rows[5] = "#########.";
    BoardBits b = Board(rows);
    const LineSet cleared = b.PlaceAndClear(kDot.mask, 5, 9);
    EXPECT_EQ(cleared, (LineSet{1u << 5, 0}));
    EXPECT_EQ(b.RowBits(0), 0x3FFu);
    EXPECT_EQ(b.FullLines().rows, 1u);
}

TEST(BoardBits, PlacingWhereThePieceDoesNotFitChangesNothing) {
    BoardBits b(10);
    b.Set(0, 1, true);
    const BoardBits before = b;
    EXPECT_FALSE(b.Place(kLine3.mask, 0, 0));
    EXPECT_TRUE(b.PlaceAndClear(kLine3.mask, 0, 8).Empty());
    EXPECT_EQ(b, before);
    const PieceMask empty{};
    EXPECT_FALSE(b.Fits(empty, 3, 3));
    EXPECT_FALSE(b.FitsAnywhere(empty));
}

TEST(BoardBits, AnyFitsIsTheTrayRecheck) {
    BoardBits b(10);
    b.FillAll();
    b.Set(4, 4, false);
    const PieceMask* tray[] = {&kLine3.mask, nullptr, &kColumn3.mask};
    EXPECT_FALSE(b.AnyFits(tray, 3));
    tray[1] = &kDot.mask;
    EXPECT_TRUE(b.AnyFits(tray, 3));
}

}  // namespace
