// The board's rules without its views: what each cell holds (block, gem, guard layers), the drop
// preview, placing a piece and clearing its completed rows and columns. The board component
// decides every move here and copies the results onto its slots.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "game/board/model/BoardBits.h"
#include "game/board/model/FixedList.h"
#include "game/board/model/GemType.h"
#include "game/board/model/ShapeGrid.h"
#include "game/foundation/model/ShapeData.h"

// One cell. A gem's gemLayer 0 or 1 is a bare gem, 2 or 3 a guarded one.
struct CellContent {
    bool isFill = false;
    bool isGem = false;
    GemType gemType = GemType::NONE;
    int gemLayer = 0;
    bool operator==(const CellContent&) const = default;
};

enum class ClearOutcome : uint8_t {
    Plain,          // a block (or an already emptied cell) is cleared
    LayerStripped,  // a guarded gem loses one layer and stays
    Collected,      // a bare gem is collected
};

// The clear rule of one cell of a completed line, the only one the game has: a block goes, a
// guarded gem (more than one layer) loses a layer and stays, a bare gem is collected.
ClearOutcome ClearCell(CellContent& cell);

// What the drop preview shows for a piece at an anchor; the board is left as it was.
struct PlacementPreview {
    std::vector<BoardCell> targets;      // the cell of each block, in block order
    std::vector<int> fullRows;           // completed rows, in the order they were found
    std::vector<int> fullCols;           // completed columns, likewise
    std::vector<BoardCell> clearCells;   // every cell of those lines once: rows first, then columns
    std::vector<int> highlightedBlocks;  // blocks lying in a completed row or column
};

// One visit of the clearing walk; a cell where a cleared row and column cross is visited twice.
struct SlotClear {
    BoardCell cell;
    GemType gemType = GemType::NONE;  // colour of the gem visited (collected or stripped)
    ClearOutcome outcome = ClearOutcome::Plain;
    bool wasFill = false;  // the cell was occupied when visited
    int8_t layerLeft = 0;  // guard layers left after a strip
};

using LineList = FixedList<int, BoardBits::kMaxSize>;

struct ClearResult {
    // Every row and every column of the largest board, each cell once per line.
    static constexpr int kMaxVisits = 2 * BoardBits::kMaxSize * BoardBits::kMaxSize;

    FixedList<SlotClear, kMaxVisits> visits;  // in clearing order
    std::array<int, kGemColourCount> collectedByColour{};
    int collected = 0;  // bare gems collected, every colour (and colourless ones) together
};

// Visits `cell` at `at` with ClearCell and tells what happened.
SlotClear ClearVisit(BoardCell at, CellContent& cell);

// A piece put on the board, its lines not yet cleared.
struct PieceResult {
    // Room of the block lists: the largest piece, and at least twelve (the move writes whole
    // 16-byte groups past a small piece's last block).
    static constexpr int kRoom = PieceMask::kMaxBlocks > 12 ? PieceMask::kMaxBlocks : 12;

    bool placed = false;                   // false: the piece did not fit
    FixedList<BoardCell, kRoom> targets;   // the cell of each block, in block order
    FixedList<CellContent, kRoom> blocks;  // what each block put there
    LineList fullRows;                     // in the order their last block completed them
    LineList fullCols;                     // likewise
    int lines = 0;                         // rows plus columns completed
};

// The whole move: the piece, then the clearing of its lines.
struct MoveResult : PieceResult {
    ClearResult clear;
};

// The gems a piece brings onto the board: the block cells that carry one (as the piece lists
// them), their colour, and each block's guard layers (0 for blocks past the end of the list).
struct PieceGems {
    std::span<const GemOnCoor> gems;
    GemType gemType = GemType::NONE;
    std::span<const int> blockLayers;
};

class BoardModel {
public:
    BoardModel();  // GameConst::boardSize
    explicit BoardModel(int size);

    int Size() const { return bits_.Size(); }
    const BoardBits& Bits() const { return bits_; }
    // Outside the board: an empty default cell.
    CellContent At(int row, int col) const;
    bool IsFill(int row, int col) const { return bits_.Get(row, col); }

    void SetEmpty(int row, int col);
    void SetBlock(int row, int col);
    void SetGem(int row, int col, GemType type, int layer);
    void ClearAll();

    bool Fits(const ShapeData& piece, int anchorRow, int anchorCol) const {
        return bits_.Fits(piece.mask, anchorRow, anchorCol);
    }
    bool IsCanPlace(const ShapeData& piece) const { return bits_.FitsAnywhere(piece.mask); }
    // Every empty cell, row by row.
    std::vector<BoardCell> NonFillCells() const;

    // Computed on a copy of the occupancy; nothing here changes. Empty when the piece does not fit.
    PlacementPreview Preview(const ShapeData& piece, int anchorRow, int anchorCol) const;

    // Fills the piece's cells and lists the lines it completes; the lines stay on the board
    // until ClearLines. Blocks whose cell is one of `gems` carry a gem of gemType with the
    // block's entry of blockLayers (0 when the list is shorter). Nothing changes (and `placed`
    // is false) when the piece does not fit.
    // The gems come in one record, passed by reference: a move's arguments then all travel in
    // registers.
    void PlacePiece(const ShapeData& piece, int anchorRow, int anchorCol, const PieceGems& gems,
                    PieceResult& out);
    PieceResult PlacePiece(const ShapeData& piece, int anchorRow, int anchorCol,
                           std::span<const GemOnCoor> gems = {}, GemType gemType = GemType::NONE,
                           std::span<const int> blockLayers = {}) {
        PieceResult move;
        PlacePiece(piece, anchorRow, anchorCol, PieceGems{gems, gemType, blockLayers}, move);
        return move;
    }
    void PlacePiece(const ShapeData& piece, int anchorRow, int anchorCol, std::span<const GemOnCoor> gems,
                    GemType gemType, std::span<const int> blockLayers, PieceResult& out) {
        PlacePiece(piece, anchorRow, anchorCol, PieceGems{gems, gemType, blockLayers}, out);
    }

    // The whole move as the game makes it: PlacePiece, then ClearLines of the lines it lists.
    void Place(const ShapeData& piece, int anchorRow, int anchorCol, const PieceGems& gems, MoveResult& out);
    MoveResult Place(const ShapeData& piece, int anchorRow, int anchorCol,
                     std::span<const GemOnCoor> gems = {}, GemType gemType = GemType::NONE,
                     std::span<const int> blockLayers = {}) {
        MoveResult move;
        Place(piece, anchorRow, anchorCol, PieceGems{gems, gemType, blockLayers}, move);
        return move;
    }

    // The clearing walk: every cell of each row (from column 0), then per row index the given
    // columns in list order, each through ClearCell. Lines outside the board or listed twice are
    // skipped.
    ClearResult ClearLines(std::span<const int> rows, std::span<const int> cols);
    void ClearLines(std::span<const int> rows, std::span<const int> cols, ClearResult& out);

    // One cell through ClearCell.
    SlotClear ClearSlot(int row, int col);

private:
    // A cell as stored, in one byte so that a copy of the board stays small: bit 7 filled,
    // bit 6 gem, bits 3-5 the colour + 1 (a colour outside -1..6 reads as NONE), bits 0-2 the
    // guard layers (0..7; layouts and pieces never give more than 3).
    using Stored = uint8_t;
    static constexpr Stored kStoredBlock = 0x80;
    static Stored Pack(const CellContent& cell);
    static CellContent Unpack(Stored cell);
    Stored& Cell(int row, int col) { return cells_[static_cast<size_t>(row * BoardBits::kMaxSize + col)]; }
    // Writes a cell and keeps gemBits_ in step with it.
    void Store(int row, int col, Stored cell) {
        Cell(row, col) = cell;
        const auto bit = static_cast<uint16_t>(1u << col);
        gemBits_[static_cast<size_t>(row)] =
            static_cast<uint16_t>((gemBits_[static_cast<size_t>(row)] & ~bit) | ((cell & 0x40) ? bit : 0));
    }
    const Stored& Cell(int row, int col) const {
        return cells_[static_cast<size_t>(row * BoardBits::kMaxSize + col)];
    }
    static void PlainBlocks(const PieceMask& mask, int r0, int c0, BoardCell* targets, CellContent* blocks);
    bool HasGem(int row, int col) const { return (gemBits_[static_cast<size_t>(row)] >> col) & 1u; }
    // The walk itself over lines already checked: inside the board, each listed once.
    void WalkLines(const LineList& rows, const LineList& cols, LineSet lines, ClearResult& out);
    bool Inside(int row, int col) const { return row >= 0 && col >= 0 && row < Size() && col < Size(); }

    BoardBits bits_;
    // What each cell holds, in three parts: bits_ says which cells are filled, gemBits_ (bit c
    // of gemBits_[r]) which of those hold a gem, and cells_ the gem's colour and guard layers.
    // A cell's stored byte is exact wherever there is a gem; elsewhere it may be stale (a plain
    // block placed or cleared by a move writes no byte), so only gem cells read it. The move
    // then touches nothing but bits for plain blocks.
    std::array<uint16_t, BoardBits::kMaxSize> gemBits_{};
    std::array<Stored, BoardBits::kMaxSize * BoardBits::kMaxSize> cells_{};
};
