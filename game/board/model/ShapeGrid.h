// The per-piece cell grid that carries a tray piece's gems through its quarter turns, and the
// gem records kept on a piece.
#pragma once
#include <string>
#include <vector>

#include "game/foundation/model/ShapeData.h"

// One cell of a piece's grid: value -1 no block, 1 a block, 2 a block carrying a gem.
struct ShapeCoordinate {
    Vector2f coordinate;
    int value = -1;
    int layer = 0;
};

// One gem on a piece: the block's cell in the piece's current rotation and its guard layers.
struct GemOnCoor {
    Vector2f coordinate;
    int layer = 0;
    bool operator==(const GemOnCoor&) const = default;
};

// A gem read back from a turned grid: block k of the new rotation carries it.
struct GemOnBlock {
    int blockIndex = 0;
    GemOnCoor gem;
};

class ShapeGrid {
public:
    ShapeGrid() = default;
    // The grid of a rotation: maxX + 1 rows by maxY + 1 columns; blocks whose cell matches a gem
    // exactly carry it.
    static ShapeGrid Build(const ShapeData& shape, const std::vector<GemOnCoor>& gems);

    // A piece that never got gems has no grid; turning or reading it is harmless.
    bool Empty() const { return cells_.empty(); }
    int Rows() const { return static_cast<int>(cells_.size()); }
    int Cols() const { return cells_.empty() ? 0 : static_cast<int>(cells_[0].size()); }
    const ShapeCoordinate& At(int x, int y) const { return cells_[x][y]; }

    // One quarter turn clockwise: new cell (i, j) = old cell (maxX - j, i).
    void TurnClockwise();
    void TurnClockwise(int times);

    // Walks the grid row by row; block k of the walk is entry k of the turned rotation's lstMatch.
    // Blocks without a gem are reported through plainBlocks when given.
    std::vector<GemOnBlock> Gems(std::vector<int>* plainBlocks = nullptr) const;

    // The log form: per row a "\n", then "2 ", "1 " or "-1 " per cell.
    std::string ToLogText() const;

private:
    std::vector<std::vector<ShapeCoordinate>> cells_;
};
