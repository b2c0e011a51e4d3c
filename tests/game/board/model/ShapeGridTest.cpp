/*
 * Follows a tray piece through its turns and checks that its gems stay on the right blocks. Build
 * lays a shape's cells and gems into a grid, TurnClockwise turns that grid in place, and Gems
 * leads the gem cells back to block indices, which must fit the rotation the shape library lists
 * next. ToLogText is tested for itself and also serves to compare whole grids.
 */
#include <gtest/gtest.h>

#include "game/board/model/ShapeGrid.h"
#include "game/foundation/model/ShapeLibrary.h"

namespace {

ShapeData Piece(std::vector<BlockCell> cells) {
    return ShapeData::FromCells(0, cells);
}

// x runs down the rows and y across the columns. Value 2 is a gem, 1 a plain block, and the rest
// is a gap in the piece's rectangle.
std::vector<std::string> Values(const ShapeGrid& g) {
    std::vector<std::string> rows;
    for (int x = 0; x < g.Rows(); ++x) {
        std::string row;
        for (int y = 0; y < g.Cols(); ++y)
            row += g.At(x, y).value == 2 ? 'G' : g.At(x, y).value == 1 ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

TEST(ShapeGrid, AVerticalLineTurnsWithItsGem) {
    const ShapeData column = Piece({{0, 0}, {1, 0}, {2, 0}});
    ShapeGrid grid = ShapeGrid::Build(column, {{{0.f, 0.f}, 2}});
    EXPECT_EQ(Values(grid), (std::vector<std::string>{"G", "#", "#"}));
    grid.TurnClockwise();
    // A turn takes (x, y) to (y, maxX - x), so the gem at the top, (0, 0), lands at the right end,
    // (0, 2).
    EXPECT_EQ(Values(grid), (std::vector<std::string>{"##G"}));
    std::vector<int> plain;
    // The optional argument receives the indices of the blocks that carry no gem.
    const auto gems = grid.Gems(&plain);
    ASSERT_EQ(gems.size(), 1u);
    EXPECT_EQ(gems[0].blockIndex, 2);
    EXPECT_EQ(gems[0].gem, (GemOnCoor{{0.f, 2.f}, 2}));
    EXPECT_EQ(plain, (std::vector<int>{0, 1}));
    // The library's next rotation is the horizontal line, whose block 2 is that cell.
    EXPECT_EQ(TurnClockwise(column.cells), (std::vector<BlockCell>{{0, 0}, {0, 1}, {0, 2}}));
}

// For every rotation of every shipped shape with a gem on each block in turn: the turned grid puts
// the gem on the block the library's next rotation has there, and four turns give the original.
TEST(ShapeGrid, TurnsFollowTheLibraryRotations) {
    for (const ScriptableShapeData& shape : ShapeLibrary::Shipped().Shapes()) {
        const auto& rotations = shape.lstShapeData;
        for (size_t k = 0; k < rotations.size(); ++k) {
            const ShapeData& r = rotations[k];
            // The list wraps round, so a shape with a single rotation is its own next one.
            const ShapeData& next = rotations[(k + 1) % rotations.size()];
            for (const BlockCell& b : r.cells) {
                SCOPED_TRACE(shape.name);
                const GemOnCoor gem{{static_cast<float>(b.x), static_cast<float>(b.y)}, 3};
                ShapeGrid grid = ShapeGrid::Build(r, {gem});
                const std::string original = grid.ToLogText();
                grid.TurnClockwise();
                const auto gems = grid.Gems();
                ASSERT_EQ(gems.size(), 1u);
                const BlockCell turned{b.y, r.MaxX() - b.x};
                EXPECT_EQ(next.cells[gems[0].blockIndex], turned);
                EXPECT_EQ(gems[0].gem.layer, 3);
                EXPECT_EQ(
                    grid.ToLogText(),
                    ShapeGrid::Build(next, {GemOnCoor{{float(turned.x), float(turned.y)}, 3}}).ToLogText());
                // One turn was made above, so three more close the circle.
                grid.TurnClockwise(3);
                EXPECT_EQ(grid.ToLogText(), original);
            }
        }
    }
}

// A default grid and one built from a shape without cells have no rows, and turning them must
// leave them empty instead of reaching for a first row.
TEST(ShapeGrid, APieceWithoutAGridTurnsHarmlessly) {
    ShapeGrid none;
    none.TurnClockwise();
    none.TurnClockwise(3);
    EXPECT_TRUE(none.Empty());
    EXPECT_TRUE(none.Gems().empty());
    EXPECT_EQ(none.ToLogText(), "");
    EXPECT_TRUE(ShapeGrid::Build(ShapeData{}, {}).Empty());
}

struct LogCase {
    std::vector<BlockCell> cells;
    std::vector<GemOnCoor> gems;
    const char* text;
};

class ShapeGridLog : public ::testing::TestWithParam<LogCase> {};

TEST_P(ShapeGridLog, WritesOneLinePerRow) {
    EXPECT_EQ(ShapeGrid::Build(Piece(GetParam().cells), GetParam().gems).ToLogText(), GetParam().text);
}

// Each row starts with a line break and each number is followed by a space, so the blanks at the
// ends of the texts are part of the format. Gaps are written as -1.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeGridLog,
    ::testing::Values(LogCase{{{0, 0}}, {{{0.f, 0.f}, 0}}, "\n2 "},
                      LogCase{{{0, 0}, {0, 1}, {1, 0}, {1, 1}}, {{{0.f, 0.f}, 0}}, "\n2 1 \n1 1 "},
                      LogCase{{{0, 1}, {1, 0}, {1, 1}}, {}, "\n-1 1 \n1 1 "},
                      // A gem whose cell is not a block of the rotation is not drawn.
                      LogCase{{{0, 0}, {0, 1}}, {{{1.f, 0.f}, 2}}, "\n1 1 "}));

}  // namespace
