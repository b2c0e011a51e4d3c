// Whether the guided game's last tray can still clear a line, on a row and a column each one
// gap short of full: a 2x2 gap at rows 4-5, columns 1-2.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/modes/model/GuidedGameRules.h"

namespace {

BoardBits BoardWithSquareGap(const std::vector<BoardCell>& alsoFilled) {
    BoardBits b(10);
    for (int row : {4, 5})
        for (int col = 0; col < 10; ++col)
            if (col != 1 && col != 2) b.Set(row, col, true);
    for (const BoardCell& c : alsoFilled) b.Set(c.row, c.col, true);
    return b;
}

struct LastTrayCase {
    const char* name;
    std::vector<BoardCell> filled;  // targets already taken
    int dots;                       // dots left in the tray
    bool square;                    // the square is left in the tray
    bool finishable;
};

class LastTray : public ::testing::TestWithParam<LastTrayCase> {};

TEST_P(LastTray, CanStillClearALine) {
    const LastTrayCase& c = GetParam();
    const ShapeData dot = ShapeData::FromCells(1, {{0, 0}});
    const ShapeData square = ShapeData::FromCells(2, {{0, 0}, {0, 1}, {1, 0}, {1, 1}});
    std::vector<const ShapeData*> tray;
    for (int i = 0; i < c.dots; ++i) tray.push_back(&dot);
    if (c.square) tray.push_back(&square);
    EXPECT_EQ(guided_rules::CanStillClearALine(BoardWithSquareGap(c.filled), tray), c.finishable);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LastTray,
    ::testing::Values(LastTrayCase{"WholeTray", {}, 2, true, true},
                      LastTrayCase{"SquareOnly", {}, 0, true, true},
                      LastTrayCase{"OneDotOnAStraightPartner", {{4, 1}}, 1, false, true},
                      LastTrayCase{"TwoDotsAloneFillARow", {}, 2, false, true},
                      LastTrayCase{"DiagonalDotsLeaveTheSquareNoRoom", {{4, 1}, {5, 2}}, 0, true, false},
                      LastTrayCase{"OneDotCannotCloseTwoGaps", {}, 1, false, false},
                      LastTrayCase{"EmptyTray", {}, 0, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
