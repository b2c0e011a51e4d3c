/*
 * Holds a piece as a grid indexed by x, then y, in which 1 is a plain block and 2 a block with a
 * gem. Build fills it from the shape and its gems, the turns rearrange it, and Gems reads the
 * block numbering back from the current layout.
 */
#include "game/board/model/ShapeGrid.h"

#include <algorithm>

ShapeGrid ShapeGrid::Build(const ShapeData& shape, const std::vector<GemOnCoor>& gems) {
    ShapeGrid grid;
    if (shape.cells.empty()) return grid;
    const int maxX = shape.MaxX();
    const int maxY = shape.MaxY();
    grid.cells_.assign(maxX + 1, std::vector<ShapeCoordinate>(maxY + 1));
    for (int x = 0; x <= maxX; ++x) {
        for (int y = 0; y <= maxY; ++y) {
            ShapeCoordinate& cell = grid.cells_[x][y];
            cell.coordinate = {static_cast<float>(x), static_cast<float>(y)};
            const bool isBlock = std::any_of(shape.cells.begin(), shape.cells.end(),
                                             [&](const BlockCell& b) { return b.x == x && b.y == y; });
            if (!isBlock) continue;
            cell.value = 1;
            for (const GemOnCoor& gem : gems) {
                // Gems are looked up only for cells that hold a block, so one placed elsewhere is
                // ignored. The first match wins.
                if (gem.coordinate.x == cell.coordinate.x && gem.coordinate.y == cell.coordinate.y) {
                    cell.value = 2;
                    cell.layer = gem.layer;
                    break;
                }
            }
        }
    }
    return grid;
}

void ShapeGrid::TurnClockwise() {
    if (cells_.empty()) return;
    const int oldRows = Rows();  // maxX + 1
    const int oldCols = Cols();  // maxY + 1
    std::vector<std::vector<ShapeCoordinate>> turned(oldCols, std::vector<ShapeCoordinate>(oldRows));
    for (int i = 0; i < oldCols; ++i) {
        // Each new row is an old column read from the last row up: a 2 by 3 grid becomes 3 by 2,
        // and its new first row is cells_[1][0], cells_[0][0]. The stored coordinate travels with
        // its cell and keeps its value from before the turn.
        for (int j = 0; j < oldRows; ++j) turned[i][j] = cells_[oldRows - 1 - j][i];
    }
    cells_ = std::move(turned);
}

void ShapeGrid::TurnClockwise(int times) {
    // Brings negative counts into 0 to 3 as well: -1 becomes three clockwise turns.
    const int turns = ((times % 4) + 4) % 4;
    for (int i = 0; i < turns; ++i) TurnClockwise();
}

std::vector<GemOnBlock> ShapeGrid::Gems(std::vector<int>* plainBlocks) const {
    std::vector<GemOnBlock> gems;
    if (plainBlocks) plainBlocks->clear();
    int k = 0;
    for (int x = 0; x < Rows(); ++x) {
        for (int y = 0; y < Cols(); ++y) {
            const ShapeCoordinate& cell = cells_[x][y];
            if (cell.value == 2) {
                // k numbers the filled cells in scan order, so it changes with a turn. The
                // position comes from x and y because the cell's own coordinate may predate a
                // turn.
                gems.push_back({k, GemOnCoor{{static_cast<float>(x), static_cast<float>(y)}, cell.layer}});
            } else if (cell.value == 1) {
                if (plainBlocks) plainBlocks->push_back(k);
            } else {
                continue;
            }
            ++k;
        }
    }
    return gems;
}

std::string ShapeGrid::ToLogText() const {
    std::string text;
    for (const auto& row : cells_) {
        text += "\n";
        for (const ShapeCoordinate& cell : row)
            text += cell.value == 2 ? "2 " : cell.value == 1 ? "1 " : "-1 ";
    }
    return text;
}
