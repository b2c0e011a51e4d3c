// The board's rules without its views: what each cell holds (block, gem, guard layers), the drop
// preview, placing a piece and clearing its completed rows and columns. The board component
// mirrors the results onto its slots.
#pragma once
#include <array>
#include <vector>

#include "game/board/model/BoardBits.h"
#include "game/board/model/GemType.h"
#include "game/board/model/ShapeData.h"
#include "game/board/model/ShapeGrid.h"

// One cell. A gem's gemLayer 0 or 1 is a bare gem, 2 or 3 a guarded one.
struct CellContent {
    bool isFill = false;
    bool isGem = false;
    GemType gemType = GemType::NONE;
    int gemLayer = 0;
    bool operator==(const CellContent&) const = default;
};

// What the drop preview shows for a piece at an anchor; the board is left as it was.
struct PlacementPreview {
    std::vector<BoardCell> targets;      // the cell of each block, in block order
    std::vector<int> fullRows;           // completed rows, in the order they were found
    std::vector<int> fullCols;           // completed columns, likewise
    std::vector<BoardCell> clearCells;   // every cell of those lines once: rows first, then columns
    std::vector<int> highlightedBlocks;  // blocks lying in a completed row or column
};

enum class ClearOutcome {
    Plain,          // a block (or an already emptied cell) is cleared
    LayerStripped,  // a guarded gem loses one layer and stays
    Collected,      // a bare gem is collected
};

// One visit of the clearing walk; a cell where a cleared row and column cross is visited twice.
struct SlotClear {
    BoardCell cell;
    ClearOutcome outcome = ClearOutcome::Plain;
    bool wasFill = false;             // the cell was occupied when visited
    GemType gemType = GemType::NONE;  // colour of the gem visited (collected or stripped)
    int layerLeft = 0;                // guard layers left after a strip
};

struct ClearResult {
    std::vector<SlotClear> visits;  // in clearing order
    std::array<int, kGemColourCount> collectedByColour{};
    int collected = 0;  // bare gems collected, every colour (and colourless ones) together
};

struct MoveResult {
    std::vector<BoardCell> targets;
    std::vector<int> fullRows;
    std::vector<int> fullCols;
    int lines = 0;  // rows plus columns completed
    ClearResult clear;
};

class BoardModel {
public:
    BoardModel();  // GameConst::boardSize
    explicit BoardModel(int size);

    int Size() const { return bits_.Size(); }
    const BoardBits& Bits() const { return bits_; }
    // Outside the board: an empty default cell.
    const CellContent& At(int row, int col) const;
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

    // Fills the piece's cells; blocks whose cell is one of gems carry a gem of gemType with the
    // block's entry of blockLayers (0 when the list is shorter). Then clears the completed lines.
    // Returns an empty result (board unchanged) when the piece does not fit.
    MoveResult Place(const ShapeData& piece, int anchorRow, int anchorCol,
                     const std::vector<GemOnCoor>& gems = {}, GemType gemType = GemType::NONE,
                     const std::vector<int>& blockLayers = {});

    // Clears rows (each from column 0), then per row index the given columns in list order.
    ClearResult ClearLines(const std::vector<int>& rows, const std::vector<int>& cols);

    // One slot's clear: empties a block, strips one layer off a guarded gem or collects a bare gem.
    SlotClear ClearSlot(int row, int col);

private:
    CellContent& Cell(int row, int col) { return cells_[row * BoardBits::kMaxSize + col]; }

    BoardBits bits_;
    std::vector<CellContent> cells_;
};
