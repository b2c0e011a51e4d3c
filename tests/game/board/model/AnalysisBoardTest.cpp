#include <gtest/gtest.h>

#include "game/board/model/AnalysisBoard.h"
#include "tests/game/board/model/TrayRulesFixtures.h"

using tray_test::AnalysisFrom;

namespace {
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
    EXPECT_EQ(board.FirstClear(line2)->row, 0);  // the first anchor that clears, not the best
}

TEST(AnalysisBoard, MarkedAndClearedCellsStopBeingAnchors) {
    AnalysisBoard board = AnalysisFrom(kOneHoleRow);
    const auto dot = Piece({{0, 0}});
    const auto line2 = Piece({{0, 0}, {0, 1}});
    board.Place(dot, 0, 9, true);  // completes row 0, which is emptied again
    EXPECT_FALSE(board.IsFilled(0, 0));
    EXPECT_FALSE(board.IsAnchor(0, 0));  // cleared cells are not offered as anchors
    EXPECT_EQ(board.FirstFit(line2), std::make_pair(1, 0));
    // A cleared cell still takes a block that is not the anchor.
    const auto upward = Piece({{1, 0}, {0, 0}});
    EXPECT_TRUE(board.Fits(upward, 1, 0));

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
    fit = cross.FittestPlacement(dot);
    ASSERT_TRUE(fit);
    EXPECT_EQ(std::make_pair(fit->row, fit->col), std::make_pair(0, 9));
    EXPECT_EQ(fit->lineClears, 2);
    // A piece that fits nowhere has no placement.
    const AnalysisBoard full = AnalysisFrom(tray_test::kOneHoleBoard);
    EXPECT_FALSE(full.FittestPlacement(Piece({{0, 0}, {0, 1}})));
    EXPECT_TRUE(full.FittestPlacement(dot));
}
