// What a piece is: one rotation of a shape (ShapeData), the shape asset holding every rotation
// (ScriptableShapeData), and the bit mask the board tests a rotation with (PieceMask).
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum class ShapeType : int { S_1 = 1, S_2 = 2, S_3 = 3, S_4 = 4, S_5 = 5, S_6 = 6, S_7 = 7, S_9 = 9 };

// A 2-D vector of the shape data: for lstMatch x is the row offset and y the column offset.
struct Vector2f {
    float x = 0.f;
    float y = 0.f;
    bool operator==(const Vector2f&) const = default;
};

// One block of a piece in whole cells: x = row offset, y = column offset.
struct BlockCell {
    int x = 0;
    int y = 0;
    bool operator==(const BlockCell&) const = default;
};

// A rotation packed for the board's bit tests. Blocks are kept relative to the rotation's bounding
// box (dx rows down, dy columns right); the anchor (first block) sits at (anchorRow, anchorCol) of it.
struct alignas(16) PieceMask {
    static constexpr int kMaxExtent = 8;
    static constexpr int kMaxBlocks = 32;
    // The board size whose packed layout `packed` is made for (the game's 10 x 10 board).
    static constexpr int kPackedSize = 10;
    // Bits a row takes in that layout: the cells and one guard bit.
    static constexpr int kPackedStride = kPackedSize + 1;
    // The fit scan takes this many block steps for every piece, so its loop has one trip count
    // whatever piece comes: a piece with fewer blocks repeats its first block's step (ANDing the
    // same bits twice changes nothing). Nine is the largest shipped piece, the 3 x 3 square.
    static constexpr int kFitBlocks = 9;

    // The sizes come first, then what the fit scan reads (two cache lines and a half), then
    // what the move reads; the per-block offsets of the slow paths come last.
    uint8_t height = 0;
    uint8_t width = 0;
    uint8_t anchorRow = 0;
    uint8_t anchorCol = 0;
    uint8_t blockCount = 0;
    // For the fit scan over the packed board. Shifting the free cells left by fitShift minus a
    // block's packed offset lines every block of one placement up on a single bit, so each block
    // costs one shift and an AND. fitShift is the largest packed offset of a block; fitCounts
    // holds each block's left shift and 64 minus it (the counts the scan's vector shifts take),
    // padded to kFitBlocks. fitNarrow is false when fitShift would not fit a word or the piece
    // has more than kFitBlocks blocks (no shipped piece): the scan then shifts the other way on
    // 128 bits, one step per block.
    uint8_t fitShift = 0;
    bool fitNarrow = false;
    // Bit kPackedStride * R + C + fitShift of the 128-bit number, for each box origin (R, C)
    // that keeps the box on the packed board.
    std::array<uint64_t, 2> fitOrigins{};
    std::array<std::array<uint64_t, 2>, kFitBlocks> fitCounts{};
    // The packed blocks with the box origin on row R, column 0, split as the board splits its
    // rows (rows 0..4 in the first word, rows 5..9 in the second): moving the piece to column C
    // is then a shift of each word by C.
    std::array<std::array<uint64_t, 2>, kPackedSize> packedAtRow{};
    // The same blocks in the packed board layout, box origin at bit 0: bit kPackedStride * dx + dy
    // of the 128-bit number packed[0] | packed[1] << 64.
    std::array<uint64_t, 2> packed{};
    std::array<uint16_t, kMaxExtent> rows{};  // bit dy of rows[dx] = block at (dx, dy)
    uint16_t cols = 0;                        // bit dy = some block lies in column dy of the box
    // The last block (in list order) of each row and each column of the box: the block whose
    // placing completes that line, so the move lists completed lines in the order it meets them.
    std::array<uint8_t, kMaxExtent> lastInRow{};
    std::array<uint8_t, kMaxExtent> lastInCol{};
    // Per block, in list order; a piece of fewer than kFitBlocks blocks repeats block 0 up to
    // there, so a loop of kFitBlocks steps needs no test of the block count.
    std::array<uint8_t, kMaxBlocks> dx{};
    std::array<uint8_t, kMaxBlocks> dy{};

    bool Empty() const { return blockCount == 0; }
    // Packs the blocks; false (and an empty mask) when there are none, a negative offset, a
    // repeated cell, more than kMaxBlocks blocks or an extent above kMaxExtent.
    static bool FromCells(const std::vector<BlockCell>& cells, PieceMask& out);
    static bool FromCells(const BlockCell* cells, size_t count, PieceMask& out);
};

// One rotation of a shape, shared by reference from its asset.
struct ShapeData {
    int shapeID = 0;                 // index of this rotation in its asset's lstShapeData
    std::vector<Vector2f> lstPos;    // block image positions in the piece view, UI units
    std::vector<Vector2f> lstMatch;  // block cells as floats (truncated when used); first = anchor

    // Derived from lstMatch by Rebuild(): the truncated cells and the packed mask.
    std::vector<BlockCell> cells;
    PieceMask mask;

    int BlockCount() const { return static_cast<int>(cells.size()); }
    int MaxX() const;
    int MaxY() const;
    // Recomputes cells and mask after lstMatch changed; false when the blocks cannot be packed.
    bool Rebuild();

    // A rotation from whole cells, with image positions centred on the piece, blockSize apart
    // (UI y points up, so row offsets go down the screen).
    static ShapeData FromCells(int shapeID, const std::vector<BlockCell>& cells, float blockSize = 100.f);
};

// The shape asset: one shape with all its rotations. Owned by the shape library, never copied.
struct ScriptableShapeData {
    std::string name;  // engine name, shown in piece view names
    ShapeType shapeType = ShapeType::S_1;
    int shapeGroupId = 0;
    int staticShapeId = 0;
    int size = 0;
    std::vector<ShapeData> lstShapeData;
};

struct ShapeProb {
    const ScriptableShapeData* shapeData = nullptr;
    int probability = 0;
};

struct ScriptableShapeProb {
    std::vector<ShapeProb> lstShapeProb;
};

// The quarter turn clockwise the library derives rotations with: (x, y) -> (y, maxX - x),
// blocks re-listed in row-major order.
std::vector<BlockCell> TurnClockwise(const std::vector<BlockCell>& cells);
// Sorts blocks row-major (by x, then y).
void SortRowMajor(std::vector<BlockCell>& cells);
