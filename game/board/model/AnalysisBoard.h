// The tray rules' own copy of the board: occupancy plus the list of cells
// that may still serve as anchors (empty at mapping time, and neither marked
// nor placed on since). Rules mark and place pieces on it to see what later
// pieces would face; the real board never changes.
//
// The scans run on the bitboard: one fit map gives every anchor where a
// rotation fits, and the lines a fitting placement completes come from the
// free cells of its rows and columns (a row of the piece completes exactly
// when the row's free cells are the piece's blocks in it). The clearing scans
// start from those lines instead of from the anchors.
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
    static constexpr int kMaxSpan = PieceMask::kMaxExtent;

    // Nothing for an empty block list, a negative or repeated cell, or a
    // piece larger than kMaxBlocks blocks or kMaxSpan rows/columns.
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
    const PieceMask& Mask() const { return mask_; }

private:
    friend class AnalysisBoard;
    int count_ = 0;
    std::array<int8_t, kMaxBlocks> dr_{}, dc_{};
    std::array<float, kMaxBlocks> open_{};
    // Block i's share of the fit when its cell has b blocked neighbours:
    // min(open, b) / open, or 0 for a block with no open side.
    std::array<std::array<float, 5>, kMaxBlocks> share_{};
    // Block i's cell relative to the anchor's in a row-major grid kMaxSize wide.
    std::array<int16_t, kMaxBlocks> flatOffset_{};
    PieceMask mask_;
    // Blocks in each row and column of the piece's box.
    std::array<uint8_t, kMaxSpan> rowBlocks_{}, colBlocks_{};
    // Each box row's and column's blocks as a bit pattern moved down to bit 0, and how far it was
    // moved: a line completes exactly where its free cells repeat that pattern.
    std::array<uint8_t, kMaxSpan> rowPattern_{}, rowShift_{}, colPattern_{}, colShift_{};
};

// The fittest placement of one rotation (see FittestPlacement).
struct FitPlacement {
    int row = 0;
    int col = 0;
    float fit = 0.f;
    int lineClears = 0;
    bool operator==(const FitPlacement&) const = default;
};

struct ClearPlacement {
    int row = 0;
    int col = 0;
    int lineClears = 0;
    bool operator==(const ClearPlacement&) const = default;
};

class AnalysisBoard {
public:
    static constexpr int kMaxSize = BoardBits::kMaxSize;

    // An empty board of size x size (1..kMaxSize; other values are clamped).
    explicit AnalysisBoard(int size);

    int Size() const { return size_; }

    // Rebuild from row bits (bit c = column c filled): every empty cell an anchor.
    void MapRows(std::span<const uint32_t> rowBits);
    // The live board; its size should match (cells past either edge read as empty).
    void Map(const BoardBits& board);

    bool IsFilled(int r, int c) const { return Inside(r, c) && cells_.Get(r, c); }
    bool IsAnchor(int r, int c) const { return Inside(r, c) && ((anchors_[r] >> c) & 1u); }
    int EmptyCount() const { return cells_.FreeCount(); }
    int AnchorCount() const;
    uint32_t RowBits(int r) const { return r >= 0 && r < size_ ? cells_.RowBits(r) : 0u; }
    const BoardBits& Cells() const { return cells_; }

    // Every block lands inside the board on an empty cell.
    bool Fits(const AnalysisPiece& p, int r, int c) const { return cells_.Fits(p.mask_, r, c); }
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
    // Per anchor of the fit map: where a fitting placement's lines come from.
    struct Scan {
        std::array<uint16_t, kMaxSize> anchors{};  // fit map & anchors, per anchor row
        std::array<uint8_t, kMaxSize> rowLines{};  // per box-origin row
        std::array<uint8_t, kMaxSize> colLines{};  // per box-origin column
    };
    bool Inside(int r, int c) const { return r >= 0 && c >= 0 && r < size_ && c < size_; }
    // Free counts, and blocked-neighbour counts, of the cells as they stand.
    void Refresh() const;
    void RefreshBlocked() const;
    Scan Prepare(const AnalysisPiece& p) const;
    int LinesAt(const AnalysisPiece& p, const Scan& s, int r, int c) const {
        return s.rowLines[r - p.mask_.anchorRow] + s.colLines[c - p.mask_.anchorCol];
    }

    int size_;
    BoardBits cells_;
    std::array<uint16_t, kMaxSize> anchors_{};

    // Derived from cells_, rebuilt on the first scan after a change.
    // No cell was marked or placed on since the mapping: the anchors are exactly the empty cells.
    bool anchorsAreFree_ = true;
    mutable bool fresh_ = false;
    mutable bool blockedFresh_ = false;
    mutable std::array<uint8_t, kMaxSize> freeInRow_{}, freeInCol_{};
    // Bit r of rowsWithFree_[k] = row r has k free cells; likewise for columns.
    mutable std::array<uint16_t, kMaxSize + 1> rowsWithFree_{}, colsWithFree_{};
    // Free cells of each row (bit c) and column (bit r), and the lines whose free cells, moved
    // down to bit 0, form a given pattern of at most 8 bits (wider ones fit no piece line).
    mutable std::array<uint16_t, kMaxSize> freeRowBits_{}, freeColBits_{};
    mutable std::array<uint16_t, 256> rowsByPattern_{}, colsByPattern_{};
    // The best clearing placement (most lines, then first anchor), or the first one.
    std::optional<ClearPlacement> ScanClears(const AnalysisPiece& p, bool firstOnly) const;
    mutable std::array<uint8_t, kMaxSize * kMaxSize> blocked_{};  // row-major, kMaxSize wide
};
