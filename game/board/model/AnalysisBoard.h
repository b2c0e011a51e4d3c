// The tray rules' own copy of the board: occupancy plus the list of cells
// that may still serve as anchors (empty at mapping time, and neither marked
// nor placed on since). Rules mark and place pieces on it to see what later
// pieces would face; the real board never changes.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>

#include "game/board/model/BoardBits.h"
#include "game/foundation/model/ShapeData.h"

// One rotation of a piece prepared for the analysis board. Built from the
// rotation's block cells (x = row offset, y = column offset, first = anchor).
class AnalysisPiece {
public:
    static constexpr int kMaxBlocks = 25;
    static constexpr int kMaxSpan = 16;

    // Nothing for an empty block list, a negative cell, or a piece larger
    // than kMaxBlocks blocks or kMaxSpan rows/columns.
    static std::optional<AnalysisPiece> FromCells(std::span<const std::pair<int, int>> cells);
    // From a rotation's lstMatch (truncated to whole cells).
    static std::optional<AnalysisPiece> FromShape(const ShapeData& shape);

    int BlockCount() const { return count_; }
    // Offset of block i from the anchor block.
    int RowOffset(int i) const { return dr_[i]; }
    int ColOffset(int i) const { return dc_[i]; }
    // Open sides of block i within the piece's own bounding box (the fit
    // measure of the fittest-piece rule).
    float OpenSides(int i) const { return open_[i]; }

private:
    friend class AnalysisBoard;
    int count_ = 0;
    std::array<int8_t, kMaxBlocks> dr_{}, dc_{};
    std::array<float, kMaxBlocks> open_{};
    int minDr_ = 0, maxDr_ = 0, minDc_ = 0, maxDc_ = 0;
    // Row j of the piece (relative row minDr_ + j): its columns as bits from minDc_.
    std::array<uint32_t, kMaxSpan> rowBits_{};
    uint32_t colBits_ = 0;  // every column the piece covers, from minDc_
};

// The fittest placement of one rotation (see FittestPlacement).
struct FitPlacement {
    int row = 0;
    int col = 0;
    float fit = 0.f;
    int lineClears = 0;
};

struct ClearPlacement {
    int row = 0;
    int col = 0;
    int lineClears = 0;
};

class AnalysisBoard {
public:
    static constexpr int kMaxSize = 32;

    // An empty board of size x size (1..kMaxSize; other values are clamped).
    explicit AnalysisBoard(int size);

    int Size() const { return size_; }

    // Rebuild from row bits (bit c = column c filled): every empty cell an anchor.
    void MapRows(std::span<const uint32_t> rowBits);
    // The live board; its size should match (cells past either edge read as empty).
    void Map(const BoardBits& board);

    bool IsFilled(int r, int c) const { return Inside(r, c) && ((rows_[r] >> c) & 1u); }
    bool IsAnchor(int r, int c) const { return Inside(r, c) && ((anchors_[r] >> c) & 1u); }
    int EmptyCount() const;
    int AnchorCount() const;
    uint32_t RowBits(int r) const { return rows_[r]; }

    // Every block lands inside the board on an empty cell.
    bool Fits(const AnalysisPiece& p, int r, int c) const;
    // The first anchor (row-major) where the piece fits.
    std::optional<std::pair<int, int>> FirstFit(const AnalysisPiece& p) const;
    bool FitsNowhere(const AnalysisPiece& p) const { return !FirstFit(p); }
    // Rows plus columns a placement at (r, c) would complete; 0 when it does not fit.
    int LineClearsAt(const AnalysisPiece& p, int r, int c) const;
    // The first anchor whose placement completes lines.
    std::optional<ClearPlacement> FirstClear(const AnalysisPiece& p) const;
    // The anchor completing the most lines (the first such anchor on ties).
    std::optional<ClearPlacement> BestClear(const AnalysisPiece& p) const;
    // The fittest-piece rule's scan: the anchor whose blocks hug filled cells
    // and edges best, preferring placements that complete two or more lines.
    std::optional<FitPlacement> FittestPlacement(const AnalysisPiece& p) const;

    // Filled neighbours (or board edges) of a cell, 0..4.
    float BlockedNeighbors(int r, int c) const;

    // Marks the piece's cells filled (already filled cells stay so), stopping
    // at the first block outside the board; marked cells stop being anchors.
    void Mark(const AnalysisPiece& p, int r, int c);
    // Places block by block, stopping at the first that does not fit (the
    // earlier ones stay); with `clear`, completed rows then columns empty.
    // Cleared cells do not become anchors again.
    void Place(const AnalysisPiece& p, int r, int c, bool clear);

private:
    bool Inside(int r, int c) const { return r >= 0 && c >= 0 && r < size_ && c < size_; }
    bool ColumnFull(int c) const;

    int size_;
    uint32_t full_;
    std::array<uint32_t, kMaxSize> rows_{};
    std::array<uint32_t, kMaxSize> anchors_{};
};
