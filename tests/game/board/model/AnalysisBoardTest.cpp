/*
 * Tests the fit, line-clear and best-placement searches of AnalysisBoard, first on drawn boards
 * with known answers and then against a slow reference. The reference, PlainAnalysis, keeps one
 * flag per cell for "filled" and one for "anchor" and repeats each search in row-major order. The
 * random test applies the same change to both boards and compares cells before searches, so a
 * wrong board state shows up before the wrong answers it causes. The two flags matter throughout:
 * a cleared cell is free again but no longer a place where a search may start.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "game/board/model/AnalysisBoard.h"
#include "tests/game/board/model/TrayRulesFixtures.h"

using tray_test::AnalysisFrom;

namespace {
// The first cell listed is the anchor, and the other blocks are placed relative to it. The result
// is dereferenced unchecked, so the cells must form a valid piece.
AnalysisPiece Piece(std::vector<std::pair<int, int>> cells) {
    return *AnalysisPiece::FromCells(cells);
}

const std::vector<std::string> kOneHoleRow = {
    "#########.",  // row 0: one free cell at the right edge
    "..........", "..........", "..........", "..........", "..........",
    "..........", "..........", "..........", "..........",
};
}  // namespace

TEST(AnalysisBoard, FitFollowsTheAnchorRule) {
    const AnalysisBoard board = AnalysisFrom({
        "..........",
        "..........",
        "....#.....",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
    });
    const auto line3 = Piece({{0, 0}, {0, 1}, {0, 2}});
    const auto vertical2 = Piece({{0, 0}, {1, 0}});
    // Seen from the anchor the blocks lie at (0,0), (1,-1) and (1,0). At (0,1) they cover (0,1),
    // (1,0) and (1,1); at (1,4) they cover (1,4), (2,3) and the filled (2,4).
    const auto hook = Piece({{0, 1}, {1, 0}, {1, 1}});  // anchor right of the lower-left block
    struct Case {
        const AnalysisPiece* piece;
        int r, c;
        bool fits;
        const char* why;
    };
    for (const Case& k : {
             Case{&line3, 0, 7, true, "touches the right edge"},
             Case{&line3, 0, 8, false, "one column past the right edge"},
             Case{&vertical2, 9, 0, false, "one row past the bottom"},
             Case{&line3, 2, 2, false, "onto a filled cell"},
             Case{&hook, 0, 0, false, "the lower-left block would be in column -1"},
             Case{&hook, 0, 1, true, "anchor one column in"},
             Case{&hook, 1, 4, false, "the anchor itself lands on the filled cell"},
         }) {
        EXPECT_EQ(board.Fits(*k.piece, k.r, k.c), k.fits) << k.why;
    }
}

TEST(AnalysisBoard, OpenSidesCountEdgesAndGapsOfTheBoundingBox) {
    struct Case {
        std::vector<std::pair<int, int>> cells;
        std::vector<float> open;
    };
    // A side is open unless another block of the same piece lies there, so gaps inside the
    // bounding box count as open. In the T the middle of the top row has blocks to its left, right
    // and below, which leaves 1; each of the other three blocks touches only that one and has 3.
    for (const Case& k : {
             Case{{{0, 0}}, {3}}, Case{{{0, 0}, {0, 1}, {0, 2}}, {3, 2, 3}},
             Case{{{0, 0}, {0, 1}, {1, 0}, {1, 1}}, {2, 2, 2, 2}},
             Case{{{0, 0}, {0, 1}, {0, 2}, {1, 1}}, {3, 1, 3, 3}},  // T
         }) {
        const auto piece = Piece(k.cells);
        for (int i = 0; i < piece.BlockCount(); ++i) EXPECT_EQ(piece.OpenSides(i), k.open[i]) << i;
    }
}

TEST(AnalysisBoard, LineCountsOfATentativePlacement) {
    const AnalysisBoard board = AnalysisFrom({
        "#########.",
        "#########.",
        "#########.",
        "#########.",
        "#########.",
        "#########.",
        "#########.",
        "#########.",
        "#########.",
        "..........",
    });
    const auto dot = Piece({{0, 0}});
    const auto line2 = Piece({{0, 0}, {1, 0}});
    struct Case {
        const AnalysisPiece* piece;
        int r, c, lines;
    };
    // At (7,9) line2 fills the last gap of rows 7 and 8, while column 9 stays open in the other
    // rows. At (9,0) the dot closes column 0, whose rows 0 to 8 are filled already.
    for (const Case& k : {
             Case{&dot, 0, 9, 1},    // completes row 0
             Case{&line2, 7, 9, 2},  // rows 7 and 8
             Case{&dot, 9, 0, 1},    // column 0
             Case{&dot, 9, 9, 0},    // nothing
             Case{&dot, 0, 0, 0},    // does not fit
             Case{&line2, 8, 9, 1},  // row 8 only; the column still misses row 9
         }) {
        EXPECT_EQ(board.LineClearsAt(*k.piece, k.r, k.c), k.lines) << k.r << "," << k.c;
    }
    ASSERT_TRUE(board.BestClear(line2));
    EXPECT_EQ(board.BestClear(line2)->lineClears, 2);
    // The first free cell in row order is (0,9), where line2 completes rows 0 and 1, so the search
    // ends in row 0.
    EXPECT_EQ(board.FirstClear(line2)->row, 0);  // the first anchor that clears, not the best
}

TEST(AnalysisBoard, MarkedAndClearedCellsStopBeingAnchors) {
    AnalysisBoard board = AnalysisFrom(kOneHoleRow);
    const auto dot = Piece({{0, 0}});
    const auto line2 = Piece({{0, 0}, {0, 1}});
    board.Place(dot, 0, 9, true);  // completes row 0, which is emptied again
    EXPECT_FALSE(board.IsFilled(0, 0));
    EXPECT_FALSE(board.IsAnchor(0, 0));  // cleared cells are not offered as anchors
    // Row 0 is empty again and would hold the pair, but searches start only from anchors and it
    // has none left, so the answer is (1,0).
    EXPECT_EQ(board.FirstFit(line2), std::make_pair(1, 0));
    // A cleared cell still takes a block that is not the anchor.
    const auto upward = Piece({{1, 0}, {0, 0}});
    EXPECT_TRUE(board.Fits(upward, 1, 0));

    // Mark takes (1,0) and (1,1) out of the anchors, which makes (1,2) the next start for the dot.
    board.Mark(line2, 1, 0);
    EXPECT_TRUE(board.IsFilled(1, 1));
    EXPECT_FALSE(board.IsAnchor(1, 1));
    EXPECT_EQ(board.FirstFit(dot), std::make_pair(1, 2));
}

TEST(AnalysisBoard, PlaceStopsAtTheFirstBlockThatDoesNotFit) {
    AnalysisBoard board = AnalysisFrom({
        "..#.......",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
    });
    board.Place(Piece({{0, 0}, {0, 1}, {0, 2}, {0, 3}}), 0, 0, false);
    EXPECT_TRUE(board.IsFilled(0, 0));
    EXPECT_TRUE(board.IsFilled(0, 1));
    EXPECT_FALSE(board.IsFilled(0, 3));  // after the blocked cell nothing is placed
    // The board starts with 99 free cells. The blocks at (0,0) and (0,1) stay although the third
    // is refused at (0,2), which leaves 97.
    EXPECT_EQ(board.EmptyCount(), 97);
}

TEST(AnalysisBoard, FittestPlacementPrefersTightSpotsAndTwoLineClears) {
    // A one-cell pocket at (5,5) and a place completing two lines for a dot.
    const AnalysisBoard pocket = AnalysisFrom({
        "..........",
        "..........",
        "..........",
        "..........",
        ".....#....",
        "....#.#...",
        ".....#....",
        "..........",
        "..........",
        "..........",
    });
    const auto dot = Piece({{0, 0}});
    auto fit = pocket.FittestPlacement(dot);
    ASSERT_TRUE(fit);
    EXPECT_EQ(std::make_pair(fit->row, fit->col), std::make_pair(5, 5));
    // All four neighbours of (5,5) are filled. The dot has 3 open sides, so the blocked count is
    // capped at 3 and the fit is 3/3 = 1.
    EXPECT_FLOAT_EQ(fit->fit, 1.f);
    EXPECT_EQ(fit->lineClears, 0);

    AnalysisBoard cross = AnalysisFrom({
        "#########.",
        "..#......#",
        "..#......#",
        "..#......#",
        "..#......#",
        "..#......#",
        "..#......#",
        "..#......#",
        "..#......#",
        ".##......#",
    });
    // The dot at (0,9) completes row 0 and column 9. The spot (9,0) is just as tight, with three
    // sides blocked by two edges and (9,1), but it completes no line and so cannot replace a
    // two-line placement.
    fit = cross.FittestPlacement(dot);
    ASSERT_TRUE(fit);
    EXPECT_EQ(std::make_pair(fit->row, fit->col), std::make_pair(0, 9));
    EXPECT_EQ(fit->lineClears, 2);
    // A piece that fits nowhere has no placement.
    const AnalysisBoard full = AnalysisFrom(tray_test::kOneHoleBoard);
    EXPECT_FALSE(full.FittestPlacement(Piece({{0, 0}, {0, 1}})));
    EXPECT_TRUE(full.FittestPlacement(dot));
}

namespace {
// The analysis board written out cell by cell, as the rules describe it: an occupancy grid and
// the anchor list, walked in row-major order.
struct PlainAnalysis {
    int n;
    // Two grids because they drift apart: both start from the mapped board, with an anchor on each
    // free cell, but clearing a line resets `filled` only. Once an anchor is gone, nothing here
    // brings it back.
    std::array<std::array<bool, BoardBits::kMaxSize>, BoardBits::kMaxSize> filled{}, anchor{};

    explicit PlainAnalysis(const BoardBits& b) : n(b.Size()) {
        for (int r = 0; r < n; ++r) {
            for (int c = 0; c < n; ++c) {
                filled[r][c] = b.Get(r, c);
                anchor[r][c] = !filled[r][c];
            }
        }
    }
    bool Inside(int r, int c) const { return r >= 0 && c >= 0 && r < n && c < n; }
    // The bounds test comes first so that the grid is not indexed outside the board.
    bool BlockFits(int r, int c) const { return Inside(r, c) && !filled[r][c]; }
    bool Fits(const AnalysisPiece& p, int r, int c) const {
        for (int i = 0; i < p.BlockCount(); ++i) {
            if (!BlockFits(r + p.RowOffset(i), c + p.ColOffset(i))) return false;
        }
        return true;
    }
    // Tentative placement: mark block by block, check the block's row and column each time.
    int LineClearsAt(const AnalysisPiece& p, int r, int c) const {
        // Works on a copy, so the board itself stays as it is. If a later block does not fit the
        // result is 0, even when an earlier block had already completed a line.
        PlainAnalysis copy = *this;
        std::vector<int> rows, cols;
        for (int i = 0; i < p.BlockCount(); ++i) {
            const int rr = r + p.RowOffset(i), cc = c + p.ColOffset(i);
            if (!copy.BlockFits(rr, cc)) return 0;
            copy.filled[rr][cc] = true;
            bool rowFull = true, colFull = true;
            for (int k = 0; k < n; ++k) {
                rowFull = rowFull && copy.filled[rr][k];
                colFull = colFull && copy.filled[k][cc];
            }
            if (rowFull && std::find(rows.begin(), rows.end(), rr) == rows.end()) rows.push_back(rr);
            if (colFull && std::find(cols.begin(), cols.end(), cc) == cols.end()) cols.push_back(cc);
        }
        return static_cast<int>(rows.size() + cols.size());
    }
    template <class F>
    void EachAnchor(F&& f) const {
        // Visits every anchor with no early exit. Callers that want the first hit have to ignore
        // later ones themselves, as FirstFit does with !out.
        for (int r = 0; r < n; ++r) {
            for (int c = 0; c < n; ++c) {
                if (anchor[r][c]) f(r, c);
            }
        }
    }
    std::optional<std::pair<int, int>> FirstFit(const AnalysisPiece& p) const {
        std::optional<std::pair<int, int>> out;
        EachAnchor([&](int r, int c) {
            if (!out && Fits(p, r, c)) out = std::make_pair(r, c);
        });
        return out;
    }
    std::optional<ClearPlacement> FirstClear(const AnalysisPiece& p) const {
        std::optional<ClearPlacement> out;
        EachAnchor([&](int r, int c) {
            const int lines = LineClearsAt(p, r, c);
            if (!out && lines > 0) out = ClearPlacement{r, c, lines};
        });
        return out;
    }
    std::optional<ClearPlacement> BestClear(const AnalysisPiece& p) const {
        std::optional<ClearPlacement> out;
        EachAnchor([&](int r, int c) {
            const int lines = LineClearsAt(p, r, c);
            // The strict comparison keeps the earliest anchor in row order when several complete
            // the same number of lines.
            if (lines > 0 && (!out || lines > out->lineClears)) out = ClearPlacement{r, c, lines};
        });
        return out;
    }
    // Counts board edges and filled cells around one cell, from 0 to 4. The piece is not on the
    // board at this point, so its own blocks do not count as blocking each other.
    float Blocked(int r, int c) const {
        float b = 0.f;
        for (auto [dr, dc] : {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, -1}, std::pair{0, 1}}) {
            if (!Inside(r + dr, c + dc) || filled[r + dr][c + dc]) b += 1.f;
        }
        return b;
    }
    std::optional<FitPlacement> Fittest(const AnalysisPiece& p) const {
        std::optional<FitPlacement> answer;
        float bestFit = 0.f;
        int bestLines = 0;
        EachAnchor([&](int r, int c) {
            if (!Fits(p, r, c)) return;
            float sum = 0.f;
            for (int i = 0; i < p.BlockCount(); ++i) {
                const float open = p.OpenSides(i);
                // Each block adds the blocked share of its open sides, capped at 1. A block with
                // no open side adds nothing but still counts in the divisor: a 3x3 square reaches
                // at most 8/9.
                if (open > 0.f) sum += std::min(open, Blocked(r + p.RowOffset(i), c + p.ColOffset(i))) / open;
            }
            const int lines = LineClearsAt(p, r, c);
            // Only two or more lines can set a record, and a record wins even with a lower fit. A
            // placement completing one line competes by fit alone, and only while no record
            // exists; its lineClears is then stored as 0.
            const bool record = lines > 1 && lines > bestLines;
            const int nextBest = record ? lines : bestLines;
            const float fit = sum / static_cast<float>(p.BlockCount());
            // A piece that fits somewhere always yields an answer, even if no placement scores
            // above 0 and the fields keep their defaults.
            if (!answer) answer = FitPlacement{};
            if (record || (lines >= nextBest && fit > bestFit)) {
                answer->row = r;
                answer->col = c;
                answer->lineClears = nextBest;
                bestFit = fit;
            }
            bestLines = nextBest;
        });
        if (answer) answer->fit = bestFit;
        return answer;
    }
    // Checks the bounds but not whether a cell is taken. It stops at the first block outside the
    // board and keeps the cells marked before it.
    void Mark(const AnalysisPiece& p, int r, int c) {
        for (int i = 0; i < p.BlockCount(); ++i) {
            const int rr = r + p.RowOffset(i), cc = c + p.ColOffset(i);
            if (!Inside(rr, cc)) return;
            filled[rr][cc] = true;
            anchor[rr][cc] = false;
        }
    }
    void Place(const AnalysisPiece& p, int r, int c, bool clear) {
        std::vector<int> rows, cols;
        for (int i = 0; i < p.BlockCount(); ++i) {
            const int rr = r + p.RowOffset(i), cc = c + p.ColOffset(i);
            // This leaves the loop and not the function: lines completed by the blocks set before
            // the misfit are still cleared below.
            if (!BlockFits(rr, cc)) break;
            filled[rr][cc] = true;
            anchor[rr][cc] = false;
            bool rowFull = true, colFull = true;
            for (int k = 0; k < n; ++k) {
                rowFull = rowFull && filled[rr][k];
                colFull = colFull && filled[k][cc];
            }
            if (rowFull) rows.push_back(rr);
            if (colFull) cols.push_back(cc);
        }
        if (!clear) return;
        // Clearing waits until all blocks are set, so a row and a column completed by the same
        // block are both recognised before either loses cells.
        for (int row : rows) {
            for (int k = 0; k < n; ++k) filled[row][k] = false;
        }
        for (int col : cols) {
            for (int k = 0; k < n; ++k) filled[k][col] = false;
        }
    }
};

}  // namespace

// Every shipped rotation against the plain analysis board on random boards of several sizes, both
// as mapped and after pieces were marked and placed (with and without clearing) on it.
TEST(AnalysisBoard, ScansAgreeWithThePlainBoardOnRandomBoards) {
    const ShapeLibrary& lib = ShapeLibrary::Shipped();
    std::vector<AnalysisPiece> pieces;
    for (const ScriptableShapeData& shape : lib.Shapes()) {
        for (const ShapeData& rotation : shape.lstShapeData)
            pieces.push_back(*AnalysisPiece::FromShape(rotation));
    }
    // The fixed seed gives the same boards and moves on each run, so a reported size, trial and
    // step can be reproduced.
    engine::SeededRandom random(4242);
    for (int size : {10, 8, 9, 16}) {
        for (int trial = 0; trial < 8; ++trial) {
            const BoardBits start = tray_test::RandomMidGameBoard(random, size, 30 + trial * 8);
            AnalysisBoard board(size);
            board.Map(start);
            PlainAnalysis plain(start);
            // Each step compares first and changes the boards afterwards. Step 0 sees the mapped
            // board, step 1 the board after Mark, step 2 the board after a clearing Place at the
            // best anchor, and step 3 the board after a clearing Place at the drawn cell.
            for (int step = 0; step < 4; ++step) {
                for (int r = 0; r < size; ++r) {
                    for (int c = 0; c < size; ++c) {
                        ASSERT_EQ(board.IsFilled(r, c), plain.filled[r][c]) << size << " step " << step;
                        ASSERT_EQ(board.IsAnchor(r, c), plain.anchor[r][c]) << size << " step " << step;
                    }
                }
                for (size_t k = 0; k < pieces.size(); ++k) {
                    const AnalysisPiece& p = pieces[k];
                    const std::string what = "size " + std::to_string(size) + " trial " +
                                             std::to_string(trial) + " step " + std::to_string(step) +
                                             " piece " + std::to_string(k);
                    ASSERT_EQ(board.FirstFit(p), plain.FirstFit(p)) << what;
                    ASSERT_EQ(board.FirstClear(p), plain.FirstClear(p)) << what;
                    ASSERT_EQ(board.BestClear(p), plain.BestClear(p)) << what;
                    ASSERT_EQ(board.FittestPlacement(p), plain.Fittest(p)) << what;
                    // Runs two cells past each edge, so anchors outside the board are tested too
                    // and must give no fit and no lines.
                    for (int r = -2; r <= size + 1; ++r) {
                        for (int c = -2; c <= size + 1; ++c) {
                            ASSERT_EQ(board.Fits(p, r, c), plain.Inside(r, c) && plain.Fits(p, r, c)) << what;
                            ASSERT_EQ(board.LineClearsAt(p, r, c), plain.LineClearsAt(p, r, c)) << what;
                        }
                    }
                }
                // Change the board the way the rules do: mark, place, place and clear, at anchors
                // that may not fit (partial placements) or hang over an edge.
                const AnalysisPiece& p = pieces[random.RangeInt(0, static_cast<int>(pieces.size()))];
                // The draw may land one cell outside the board, which exercises the partial
                // placements and the early stops of Mark and Place.
                const int r = random.RangeInt(-1, size + 1), c = random.RangeInt(-1, size + 1);
                if (step == 0) {
                    board.Mark(p, r, c);
                    plain.Mark(p, r, c);
                } else {
                    // The target comes from the reference alone and goes to both boards, so they
                    // receive the same move. Without a clearing anchor, the drawn cell is used.
                    auto best = plain.BestClear(p);
                    const int pr = best && step != 2 ? best->row : r, pc = best && step != 2 ? best->col : c;
                    board.Place(p, pr, pc, step != 3);
                    plain.Place(p, pr, pc, step != 3);
                }
            }
        }
    }
}
