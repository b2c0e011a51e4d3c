/*
 * Turns a list of piece cells into the bit masks used for board tests, and derives one rotation
 * from another. ShapeData::FromCells fills lstMatch and lstPos, then calls Rebuild, which
 * truncates lstMatch into cells and hands those to PieceMask::FromCells for packing. cells and
 * mask go stale when lstMatch changes, so Rebuild has to run again after an edit. Block order
 * matters throughout: the first block is the anchor.
 */
#include "game/foundation/model/ShapeData.h"

#include <algorithm>

bool PieceMask::FromCells(const std::vector<BlockCell>& cells, PieceMask& out) {
    return FromCells(cells.data(), cells.size(), out);
}

bool PieceMask::FromCells(const BlockCell* cells, size_t count, PieceMask& out) {
    // Cleared up front and assigned again just before success, so a rejected list leaves an empty
    // mask, never a half-built one.
    out = PieceMask{};
    if (count == 0 || count > static_cast<size_t>(kMaxBlocks)) return false;
    int minX = cells[0].x, minY = cells[0].y, maxX = cells[0].x, maxY = cells[0].y;
    for (size_t i = 0; i < count; ++i) {
        const BlockCell& c = cells[i];
        if (c.x < 0 || c.y < 0) return false;
        minX = std::min(minX, c.x);
        minY = std::min(minY, c.y);
        maxX = std::max(maxX, c.x);
        maxY = std::max(maxY, c.y);
    }
    // Keeps dx and dy within 0..7; the loop below indexes rows, lastInRow and lastInCol with them
    // unchecked.
    if (maxX - minX >= kMaxExtent || maxY - minY >= kMaxExtent) return false;
    PieceMask m;
    for (size_t i = 0; i < count; ++i) {
        const int dx = cells[i].x - minX;
        const int dy = cells[i].y - minY;
        const uint16_t bit = static_cast<uint16_t>(1u << dy);
        if (m.rows[dx] & bit) return false;  // the same cell twice
        m.rows[dx] = static_cast<uint16_t>(m.rows[dx] | bit);
        m.cols = static_cast<uint16_t>(m.cols | bit);
        // At most 7 * 11 + 7 = 84 bits: the packed form always fits its two words.
        const int at = dx * kPackedStride + dy;
        // Block (6, 2) has at = 68, which is bit 4 of word 1.
        m.packed[at >> 6] |= uint64_t{1} << (at & 63);
        m.dx[i] = static_cast<uint8_t>(dx);
        m.dy[i] = static_cast<uint8_t>(dy);
        m.lastInRow[dx] = static_cast<uint8_t>(i);
        m.lastInCol[dy] = static_cast<uint8_t>(i);
    }
    // The move's padded block loop (see kFitBlocks) reads block 0 again past the last block.
    for (size_t i = count; i < static_cast<size_t>(kFitBlocks); ++i) {
        m.dx[i] = m.dx[0];
        m.dy[i] = m.dy[0];
    }
    m.height = static_cast<uint8_t>(maxX - minX + 1);
    m.width = static_cast<uint8_t>(maxY - minY + 1);
    m.anchorRow = m.dx[0];
    m.anchorCol = m.dy[0];
    m.blockCount = static_cast<uint8_t>(count);
    constexpr int kHalfRows = kPackedSize / 2;
    for (int origin = 0; origin < kPackedSize; ++origin) {
        // Rows that would fall below the board are cut off: a piece 3 high at origin 8 keeps its
        // first two rows.
        for (int dx = 0; dx < m.height && origin + dx < kPackedSize; ++dx) {
            const int row = origin + dx;
            m.packedAtRow[origin][row / kHalfRows] |= static_cast<uint64_t>(m.rows[dx])
                                                      << ((row % kHalfRows) * kPackedStride);
        }
    }
    int lift = 0;
    for (size_t i = 0; i < count; ++i) lift = std::max(lift, m.dx[i] * kPackedStride + m.dy[i]);
    // A vertical bar of 6 has lift 5 * 11 = 55 and is narrow; one of 7 has 66 and is not, so its
    // fit fields stay zero.
    m.fitNarrow = lift < 64 && count <= static_cast<size_t>(kFitBlocks);
    if (m.fitNarrow) {
        m.fitShift = static_cast<uint8_t>(lift);
        for (size_t i = 0; i < static_cast<size_t>(kFitBlocks); ++i) {
            const size_t b = i < count ? i : 0;  // the padding repeats the first block
            // For the 3 x 3 square lift is 24: its first block gets {24, 40}, its last {0, 64}.
            const auto up = static_cast<uint64_t>(lift - (m.dx[b] * kPackedStride + m.dy[b]));
            m.fitCounts[i] = {up, 64 - up};
        }
        // The highest origin bit is 9 * 11 + 9 = 108 whatever the piece: the box stays on the board.
        for (int r = 0; r + m.height <= kPackedSize; ++r) {
            for (int c = 0; c + m.width <= kPackedSize; ++c) {
                const int at = r * kPackedStride + c + lift;
                m.fitOrigins[at >> 6] |= uint64_t{1} << (at & 63);
            }
        }
    }
    out = m;
    return true;
}

int ShapeData::MaxX() const {
    int m = 0;
    for (const BlockCell& c : cells) m = std::max(m, c.x);
    return m;
}

int ShapeData::MaxY() const {
    int m = 0;
    for (const BlockCell& c : cells) m = std::max(m, c.y);
    return m;
}

// The casts cut towards zero, so 1.9 becomes 1. When packing fails, cells still holds the
// truncated list while mask is empty.
bool ShapeData::Rebuild() {
    cells.clear();
    cells.reserve(lstMatch.size());
    for (const Vector2f& v : lstMatch) cells.push_back({static_cast<int>(v.x), static_cast<int>(v.y)});
    return PieceMask::FromCells(cells, mask);
}

ShapeData ShapeData::FromCells(int shapeID, const std::vector<BlockCell>& cells, float blockSize) {
    ShapeData s;
    s.shapeID = shapeID;
    int maxX = 0, maxY = 0;
    for (const BlockCell& c : cells) {
        maxX = std::max(maxX, c.x);
        maxY = std::max(maxY, c.y);
    }
    const float cx = maxX * 0.5f;
    const float cy = maxY * 0.5f;
    for (const BlockCell& c : cells) {
        // Cells (0,0) and (0,1) at blockSize 100 give images at x = -50 and x = 50, both at height
        // 0.
        s.lstMatch.push_back({static_cast<float>(c.x), static_cast<float>(c.y)});
        // Centred on the piece so that turning the view a quarter turn lands every image on the
        // position the next rotation gives it.
        s.lstPos.push_back({(c.y - cy) * blockSize, -(c.x - cx) * blockSize});
    }
    s.Rebuild();
    return s;
}

void SortRowMajor(std::vector<BlockCell>& cells) {
    std::sort(cells.begin(), cells.end(),
              [](const BlockCell& a, const BlockCell& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
}

// Sorting makes results comparable with ==, which is order-sensitive. An L of (0,0), (1,0), (1,1)
// becomes (0,0), (0,1), (1,0).
std::vector<BlockCell> TurnClockwise(const std::vector<BlockCell>& cells) {
    int maxX = 0;
    for (const BlockCell& c : cells) maxX = std::max(maxX, c.x);
    std::vector<BlockCell> out;
    out.reserve(cells.size());
    for (const BlockCell& c : cells) out.push_back({c.y, maxX - c.x});
    SortRowMajor(out);
    return out;
}
