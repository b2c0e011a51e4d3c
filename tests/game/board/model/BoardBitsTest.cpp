/*
 * Tests BoardBits, which keeps a board as bits, against drawn boards with known results and
 * against PlainBoard, which keeps one bool per cell. The helpers build boards and pieces, and
 * ExpectKernelsAgree runs one piece over the whole board and beyond its edges on both versions.
 * Anchors follow one rule throughout: the first cell of a piece lands on the given row and column,
 * and the others keep their distance to it. Random boards come from generators with fixed seeds,
 * so adding or moving a draw changes all later boards of that test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <vector>

#include "game/board/model/BoardBits.h"
#include "game/foundation/model/GameConst.h"
#include "game/foundation/model/ShapeLibrary.h"

namespace {

// Draws a board from rows of '#' (filled) and '.' (empty).
BoardBits Board(const std::vector<std::string>& rows) {
    // The number of strings sets the size of the square board, so each string should be as long as
    // the list.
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
    // Offsets are taken from the first cell, with x as the row and y as the column; the piece must
    // have at least one cell. For kHook at (0,0) the second block lands at column 0 + 0 - 1 = -1,
    // so it does not fit.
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

// The pointer refers to one of the constants above, which live for the whole run and so outlast
// the table.
struct FitCase {
    const char* what;
    const ShapeData* piece;
    int row, col;
    bool fits;
};

class FitTable : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitTable, FollowsTheAnchorRule) {
    // The single filled cell decides two rows of the table: kLine3 at (5,3) covers columns 3 to 5
    // and hits it, while at (5,6) it starts just beside it.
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
        // With one free cell, a scan that loses or wraps a bit at a board edge would miss the
        // corner or report a neighbour.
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
    // The hook covers (1,5), (2,4) and (2,5). The result names the anchor (1,5) and not the box
    // corner (1,4), which is filled.
    EXPECT_EQ(*b.FirstFit(kHook), (BoardCell{1, 5}));
    EXPECT_EQ(*b.FirstFit(kLine3), (BoardCell{4, 0}));
    EXPECT_EQ(b.AllFits(kHook).front(), (BoardCell{1, 5}));
}

// A plain cell-by-cell board, to check the bit kernels against.
struct PlainBoard {
    int n;
    std::array<std::array<bool, BoardBits::kMaxSize>, BoardBits::kMaxSize> filled{};

    explicit PlainBoard(const BoardBits& b) : n(b.Size()) {
        for (int r = 0; r < n; ++r) {
            for (int c = 0; c < n; ++c) filled[r][c] = b.Get(r, c);
        }
    }
    bool Inside(int r, int c) const { return r >= 0 && c >= 0 && r < n && c < n; }
    bool RowFull(int r) const {
        for (int c = 0; c < n; ++c) {
            if (!filled[r][c]) return false;
        }
        return true;
    }
    bool ColFull(int c) const {
        for (int r = 0; r < n; ++r) {
            if (!filled[r][c]) return false;
        }
        return true;
    }
    template <class F>
    void EachTarget(const ShapeData& p, int r, int c, F&& f) const {
        // Turns an anchor into the target cell of each block. The targets may lie outside the
        // board, so the callback has to check them or know that the piece fits.
        for (const BlockCell& cell : p.cells) f(r + cell.x - p.cells[0].x, c + cell.y - p.cells[0].y);
    }
    bool Fits(const ShapeData& p, int r, int c) const {
        bool fits = true;
        // EachTarget cannot stop early, so the running `fits` does the guarding: after a block
        // outside the board the && chain no longer reads the grid.
        EachTarget(p, r, c, [&](int row, int col) { fits = fits && Inside(row, col) && !filled[row][col]; });
        return fits;
    }
    // Fills the piece, then notes the full rows and columns through its blocks.
    LineSet Place(const ShapeData& p, int r, int c) {
        // The piece must fit, since nothing is checked here. Lines are only reported; Clear
        // empties them in a separate call.
        LineSet lines;
        // All blocks are set before any line is tested, because a row may need several of them.
        // Two blocks in one row then set the same bit twice, which changes nothing.
        EachTarget(p, r, c, [&](int row, int col) { filled[row][col] = true; });
        EachTarget(p, r, c, [&](int row, int col) {
            if (RowFull(row)) lines.rows = static_cast<uint16_t>(lines.rows | (1u << row));
            if (ColFull(col)) lines.cols = static_cast<uint16_t>(lines.cols | (1u << col));
        });
        return lines;
    }
    void Clear(LineSet lines) {
        for (int r = 0; r < n; ++r) {
            for (int c = 0; c < n; ++c) {
                // The decision depends on the line sets and not on the cells, so a cell where a
                // cleared row and column cross causes no trouble.
                if (lines.HasRow(r) || lines.HasCol(c)) filled[r][c] = false;
            }
        }
    }
    // Reports each full line on the board, whereas Place reports only those running through the
    // piece.
    LineSet Full() const {
        LineSet lines;
        for (int i = 0; i < n; ++i) {
            if (RowFull(i)) lines.rows = static_cast<uint16_t>(lines.rows | (1u << i));
            if (ColFull(i)) lines.cols = static_cast<uint16_t>(lines.cols | (1u << i));
        }
        return lines;
    }
    // Compares only the n by n cells of this board and not the size of the other one, which has to
    // be checked separately where it may differ.
    bool Same(const BoardBits& b) const {
        for (int r = 0; r < n; ++r) {
            for (int c = 0; c < n; ++c) {
                if (b.Get(r, c) != filled[r][c]) return false;
            }
        }
        return true;
    }
};

// Random boards from nearly empty to nearly full; some with rows and columns one to three cells
// short of full, so placements complete lines often.
BoardBits RandomBoard(int size, int trial, std::mt19937& rng) {
    BoardBits b(size);
    // Gives 5 to 95 percent: trial 0 has 5, trial 6 has 5 + 78 = 83, and trial 7 wraps round to 5
    // again.
    const int fillPercent = 5 + (trial * 13) % 91;
    for (int r = 0; r < size; ++r) {
        for (int c = 0; c < size; ++c) b.Set(r, c, static_cast<int>(rng() % 100) < fillPercent);
    }
    // Only odd trials get the nearly full lines; even ones stay purely random.
    if (trial % 2 == 1) {
        for (int k = 0; k < 3; ++k) {
            const int line = static_cast<int>(rng() % size);
            const bool row = rng() % 2;
            for (int i = 0; i < size; ++i) b.Set(row ? line : i, row ? i : line, true);
            const int gaps = 1 + static_cast<int>(rng() % 3);
            for (int g = 0; g < gaps; ++g) {
                // The same cell can be drawn twice, and a later line can fill a gap of an earlier
                // one, so a line may end up with fewer gaps than drawn.
                const int i = static_cast<int>(rng() % size);
                b.Set(row ? line : i, row ? i : line, false);
            }
        }
    }
    return b;
}

// Every anchor of the piece (two cells past each edge included): fit, lines completed and
// place-and-clear agree with the plain board, and so do the whole-board fit answers.
void ExpectKernelsAgree(const BoardBits& b, const PlainBoard& plain, const ShapeData& p,
                        const std::string& what) {
    // A failed ASSERT only leaves this function, so callers have to ask HasFatalFailure before
    // they go on.
    const int size = b.Size();
    std::vector<BoardCell> expected;
    for (int r = -2; r <= size + 1; ++r) {
        for (int c = -2; c <= size + 1; ++c) {
            const std::string at =
                what + " on " + std::to_string(size) + " at " + std::to_string(r) + "," + std::to_string(c);
            const bool fit = plain.Fits(p, r, c);
            ASSERT_EQ(b.Fits(p, r, c), fit) << at;
            // Collected row by row from left to right, which is the order AllFits has to return
            // and the reason why the front element is the expected FirstFit.
            if (fit) expected.push_back({r, c});
            PlainBoard after = plain;
            // Where the piece does not fit, the expected line set is empty and `after` stays equal
            // to `plain`. PlaceAndClear therefore has to leave the board unchanged there.
            const LineSet lines = fit ? after.Place(p, r, c) : LineSet{};
            after.Clear(lines);
            ASSERT_EQ(b.LinesCompletedBy(p, r, c), lines) << at;
            BoardBits moved = b;
            ASSERT_EQ(moved.PlaceAndClear(p, r, c), lines) << at;
            ASSERT_TRUE(after.Same(moved)) << at;
        }
    }
    ASSERT_EQ(b.AllFits(p.mask), expected) << what;
    ASSERT_EQ(b.FitsAnywhere(p), !expected.empty()) << what;
    ASSERT_EQ(b.FirstFit(p).has_value(), !expected.empty()) << what;
    if (!expected.empty()) {
        ASSERT_EQ(*b.FirstFit(p), expected.front()) << what;
    }
    // Word r of the map has bit c set when the anchor fits at (r,c). The loop runs to kMaxSize, so
    // the words below a smaller board must be 0.
    const auto map = b.FitMap(p.mask);
    for (int r = 0; r < BoardBits::kMaxSize; ++r) {
        uint16_t row = 0;
        for (const BoardCell& cell : expected) {
            if (cell.row == r) row = static_cast<uint16_t>(row | (1u << cell.col));
        }
        ASSERT_EQ(map[r], row) << what << " row " << r;
    }
}

// Random boards of the game's size and of others, with every shipped rotation and with random
// pieces up to the largest box a mask holds (tall ones reach farther than a word from their origin).
TEST(BoardBits, KernelsAgreeWithThePlainBoardOnRandomBoards) {
    const ShapeLibrary& lib = ShapeLibrary::Shipped();
    std::mt19937 rng(12345);
    std::vector<ShapeData> randomPieces;
    for (int k = 0; k < 40; ++k) {
        const int rows = 1 + static_cast<int>(rng() % PieceMask::kMaxExtent);
        const int cols = 1 + static_cast<int>(rng() % PieceMask::kMaxExtent);
        std::vector<BlockCell> cells;
        for (int x = 0; x < rows; ++x) {
            for (int y = 0; y < cols; ++y) {
                // Each cell of the box is taken with a chance of about one in three, so pieces may
                // have holes or separate parts.
                if (rng() % 3 == 0) cells.push_back({x, y});
            }
        }
        // A piece needs at least one block; the far corner of the box is used when the draw took
        // none.
        if (cells.empty()) cells.push_back({rows - 1, cols - 1});
        std::shuffle(cells.begin(), cells.end(), rng);  // any block may be the anchor
        randomPieces.push_back(Piece(cells));
        ASSERT_FALSE(randomPieces.back().mask.Empty());
    }
    // Both scans of the game's board are exercised: the one-word shifts that every shipped
    // rotation takes, and the 128-bit one of pieces whose far blocks lie a word away.
    const auto wide = std::count_if(randomPieces.begin(), randomPieces.end(),
                                    [](const ShapeData& p) { return !p.mask.fitNarrow; });
    // Both kinds must occur among the random pieces, or one of the two scans would go untested
    // without notice.
    ASSERT_GT(wide, 0);
    ASSERT_LT(wide, static_cast<long>(randomPieces.size()));
    for (const ScriptableShapeData& shape : lib.Shapes()) {
        for (const ShapeData& p : shape.lstShapeData) ASSERT_TRUE(p.mask.fitNarrow) << shape.name;
    }
    // On the board of size 3 many pieces are larger than the board, which tests the answers when
    // nothing fits.
    for (int size : {10, 8, 9, 16, 3}) {
        for (int trial = 0; trial < (size == 10 ? 16 : 8); ++trial) {
            const BoardBits b = RandomBoard(size, trial, rng);
            const PlainBoard plain(b);
            ASSERT_EQ(b.FullLines(), plain.Full()) << size;
            int free = 0;
            for (int r = 0; r < size; ++r) {
                for (int c = 0; c < size; ++c) free += !plain.filled[r][c];
            }
            ASSERT_EQ(b.FreeCount(), free);
            for (const ScriptableShapeData& shape : lib.Shapes()) {
                for (const ShapeData& p : shape.lstShapeData) {
                    ExpectKernelsAgree(b, plain, p, shape.name + " rotation " + std::to_string(p.shapeID));
                    // Without this check the loops would go on after a failure and report it again
                    // for the following pieces.
                    if (::testing::Test::HasFatalFailure()) return;
                }
            }
            for (size_t k = 0; k < randomPieces.size(); ++k) {
                ExpectKernelsAgree(b, plain, randomPieces[k], "random piece " + std::to_string(k));
                if (::testing::Test::HasFatalFailure()) return;
            }
        }
    }
}

// Clearing any set of lines, placing, counting and setting cells, on the same random boards.
TEST(BoardBits, CellOperationsAgreeWithThePlainBoard) {
    std::mt19937 rng(777);
    const ShapeData bar = Piece({{0, 0}, {0, 1}, {1, 1}});
    for (int size : {10, 8, 9, 16, 1}) {
        for (int trial = 0; trial < 30; ++trial) {
            BoardBits b = RandomBoard(size, trial, rng);
            PlainBoard plain(b);
            // One bit per line: 0x3FF for size 10, 1 for size 1. For size 16 the shift is done in
            // 32 bits and gives 0xFFFF.
            const uint16_t all = static_cast<uint16_t>((1u << size) - 1u);
            // The lines are arbitrary and need not be full. Braces evaluate the two draws from
            // left to right, so the sequence of random numbers is fixed.
            const LineSet lines{static_cast<uint16_t>(rng() & all), static_cast<uint16_t>(rng() & all)};
            b.ClearLines(lines);
            plain.Clear(lines);
            ASSERT_TRUE(plain.Same(b)) << size;
            std::array<uint8_t, BoardBits::kMaxSize> rows{}, cols{};
            b.FreeCounts(rows, cols);
            // Runs past the board on purpose: for i >= size the inner loop does not start, so the
            // expected counts there are 0.
            for (int i = 0; i < BoardBits::kMaxSize; ++i) {
                int freeRow = 0, freeCol = 0;
                for (int j = 0; i < size && j < size; ++j) {
                    freeRow += !plain.filled[i][j];
                    freeCol += !plain.filled[j][i];
                }
                ASSERT_EQ(rows[i], freeRow) << size << " row " << i;
                ASSERT_EQ(cols[i], freeCol) << size << " col " << i;
            }
            // Gives -1 to size, one cell outside on both sides. The cast to int comes before the
            // subtraction, so 0 turns into -1 and does not wrap.
            const int r = static_cast<int>(rng() % (size + 2)) - 1;
            const int c = static_cast<int>(rng() % (size + 2)) - 1;
            const bool fits = plain.Fits(bar, r, c);
            // Place reports whether the piece fitted and, unlike PlaceAndClear, leaves completed
            // lines standing; the reference does the same.
            ASSERT_EQ(b.Place(bar, r, c), fits);
            if (fits) plain.Place(bar, r, c);
            ASSERT_TRUE(plain.Same(b));
            for (int row = 0; row < size; ++row) {
                uint16_t bits = 0;
                for (int col = 0; col < size; ++col)
                    bits = static_cast<uint16_t>(bits | (plain.filled[row][col] << col));
                // Column 0 is the lowest bit of a row word, so a row "##." reads as 3.
                ASSERT_EQ(b.RowBits(row), bits);
            }
            b.FillAll();
            EXPECT_EQ(b.FreeCount(), 0);
            EXPECT_EQ(b.FullLines(), (LineSet{all, all}));
            b.ClearAll();
            EXPECT_TRUE(b.IsEmpty());
            // A cleared board must equal a new one of the same size, so no stray bits may survive
            // outside the visible cells.
            EXPECT_EQ(b, BoardBits(size));
        }
    }
}

TEST(BoardBits, SizeComesFromTheGameConstantsAndIsClamped) {
    EXPECT_EQ(BoardBits().Size(), GameConst::boardSize);
    // Sizes out of range are pulled to the nearest valid one: 0 becomes 1 and 40 becomes kMaxSize.
    EXPECT_EQ(BoardBits(0).Size(), 1);
    EXPECT_EQ(BoardBits(40).Size(), BoardBits::kMaxSize);
    BoardBits big(16);
    // The largest board has 16 * 16 = 256 cells, a count that no longer fits in 8 bits.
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
    // The piece covers (7,0), (8,0), (9,0), (9,1) and (9,2). Rows 7 and 8 still miss column 9, so
    // only row 9 and column 0 are completed.
    const LineSet lines = b.LinesCompletedBy(corner.mask, 7, 0);
    EXPECT_EQ(lines.rows, 1u << 9);
    EXPECT_EQ(lines.cols, 1u << 0);
    EXPECT_EQ(b, before);

    const LineSet cleared = b.PlaceAndClear(corner.mask, 7, 0);
    EXPECT_EQ(cleared, lines);
    // Rows 7 and 8 keep all but the cells of the cleared column; row 9 is empty.
    EXPECT_EQ(b.RowBits(9), 0u);
    // Bits 1 to 8 are left: column 0 was cleared, and column 9 was empty from the start.
    EXPECT_EQ(b.RowBits(8), 0x1FEu);
    EXPECT_EQ(b.RowBits(0), 0u);
}

TEST(BoardBits, AFullLineThePieceDoesNotTouchIsNotCounted) {
    std::vector<std::string> rows(10, "..........");
    rows[0] = "##########";  // left full by a layout
    rows[5] = "#########.";
    BoardBits b = Board(rows);
    // The dot closes row 5 only. Column 9 is filled just in rows 0 and 5, and row 0 was full
    // before but contains no block of the piece.
    const LineSet cleared = b.PlaceAndClear(kDot.mask, 5, 9);
    EXPECT_EQ(cleared, (LineSet{1u << 5, 0}));
    EXPECT_EQ(b.RowBits(0), 0x3FFu);
    // The untouched row still shows up here as bit 0, because FullLines looks at the whole board.
    EXPECT_EQ(b.FullLines().rows, 1u);
}

TEST(BoardBits, PlacingWhereThePieceDoesNotFitChangesNothing) {
    BoardBits b(10);
    b.Set(0, 1, true);
    const BoardBits before = b;
    // The second block would land on the filled (0,1). In the next call the anchor (0,8) is free,
    // but the third block would reach column 10.
    EXPECT_FALSE(b.Place(kLine3.mask, 0, 0));
    EXPECT_TRUE(b.PlaceAndClear(kLine3.mask, 0, 8).Empty());
    EXPECT_EQ(b, before);
    const PieceMask empty{};
    // A mask without blocks has nothing that could collide, yet it must count as fitting nowhere.
    EXPECT_FALSE(b.Fits(empty, 3, 3));
    EXPECT_FALSE(b.FitsAnywhere(empty));
}

TEST(BoardBits, AnyFitsIsTheTrayRecheck) {
    BoardBits b(10);
    b.FillAll();
    b.Set(4, 4, false);
    // A null entry stands for a slot without a piece and has to be skipped. Neither line of three
    // fits the single free cell (4,4), but the dot put into that slot does.
    const PieceMask* tray[] = {&kLine3.mask, nullptr, &kColumn3.mask};
    EXPECT_FALSE(b.AnyFits(tray, 3));
    tray[1] = &kDot.mask;
    EXPECT_TRUE(b.AnyFits(tray, 3));
}

}  // namespace

namespace {

// The game's board is its two words; a board of another size keeps its rows apart, and copies,
// moves and assignments between the two kinds keep every cell and the size.
TEST(BoardBits, CopiesAndMovesKeepEveryCellOfEverySize) {
    // Holds the board to 16 bytes, two 64-bit words; a further data member would stop the build
    // here.
    static_assert(sizeof(BoardBits) == 16);
    std::mt19937 rng(4242);
    for (int from : {10, 16, 7}) {
        for (int to : {10, 16, 3}) {
            // Trials 3, 5 and 7 are odd, so these boards include lines that are nearly full.
            const BoardBits source = RandomBoard(from, 3, rng);
            const PlainBoard plain(source);
            BoardBits copy(source);
            EXPECT_TRUE(plain.Same(copy) && copy == source) << from;
            BoardBits target = RandomBoard(to, 5, rng);
            target = source;
            // Assignment takes over the size as well. It is checked on its own because
            // PlainBoard::Same does not compare sizes.
            EXPECT_EQ(target.Size(), from);
            EXPECT_TRUE(plain.Same(target) && target == source) << from << " onto " << to;
            // `copy` is not read again after the move; the checks go to the board that received
            // its cells.
            BoardBits moved = std::move(copy);
            EXPECT_TRUE(plain.Same(moved)) << from;
            BoardBits movedOnto = RandomBoard(to, 7, rng);
            movedOnto = std::move(target);
            EXPECT_TRUE(plain.Same(movedOnto)) << from << " onto " << to;
            // The copy is a board of its own.
            moved.Set(0, 0, !moved.Get(0, 0));
            // `moved` descends from `source` by a copy and a move. If the two shared their cells,
            // the flipped corner would show in both.
            EXPECT_NE(moved.Get(0, 0), source.Get(0, 0));
            const BoardBits& self = movedOnto;
            // Assigning a board to itself must keep its cells; an assignment that dropped the old
            // cells before reading the new ones would fail here.
            movedOnto = self;
            EXPECT_TRUE(plain.Same(movedOnto));
        }
    }
}

}  // namespace
