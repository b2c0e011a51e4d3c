#include "game/board/model/BoardModel.h"

#include <algorithm>

#include "game/foundation/model/GameConst.h"

namespace {

const CellContent kOutside{};

bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// The completion test of one block's row and column, on occupancy that already holds the block.
void NoteCompleted(const BoardBits& bits, const BoardCell& cell, std::vector<int>& rows,
                   std::vector<int>& cols) {
    const int n = bits.Size();
    const uint16_t full = static_cast<uint16_t>((1u << n) - 1u);
    if (bits.RowBits(cell.row) == full && !Contains(rows, cell.row)) rows.push_back(cell.row);
    bool colFull = true;
    for (int r = 0; r < n && colFull; ++r) colFull = bits.Get(r, cell.col);
    if (colFull && !Contains(cols, cell.col)) cols.push_back(cell.col);
}

std::vector<BoardCell> Targets(const ShapeData& piece, int anchorRow, int anchorCol) {
    std::vector<BoardCell> out;
    out.reserve(piece.cells.size());
    const BlockCell& a = piece.cells.front();
    for (const BlockCell& b : piece.cells) out.push_back({anchorRow + b.x - a.x, anchorCol + b.y - a.y});
    return out;
}

bool CarriesGem(const ShapeData& piece, int block, const std::vector<GemOnCoor>& gems) {
    const Vector2f& at = piece.lstMatch[block];
    for (const GemOnCoor& gem : gems) {
        const float dx = gem.coordinate.x - at.x;
        const float dy = gem.coordinate.y - at.y;
        if (dx * dx + dy * dy < 1e-10f) return true;
    }
    return false;
}

}  // namespace

BoardModel::BoardModel() : BoardModel(GameConst::boardSize) {}

BoardModel::BoardModel(int size) : bits_(size), cells_(BoardBits::kMaxSize * BoardBits::kMaxSize) {}

const CellContent& BoardModel::At(int row, int col) const {
    if (row < 0 || col < 0 || row >= Size() || col >= Size()) return kOutside;
    return cells_[row * BoardBits::kMaxSize + col];
}

void BoardModel::SetEmpty(int row, int col) {
    if (row < 0 || col < 0 || row >= Size() || col >= Size()) return;
    Cell(row, col) = CellContent{};
    bits_.Set(row, col, false);
}

void BoardModel::SetBlock(int row, int col) {
    if (row < 0 || col < 0 || row >= Size() || col >= Size()) return;
    Cell(row, col) = CellContent{true, false, GemType::NONE, 0};
    bits_.Set(row, col, true);
}

void BoardModel::SetGem(int row, int col, GemType type, int layer) {
    if (row < 0 || col < 0 || row >= Size() || col >= Size()) return;
    Cell(row, col) = CellContent{true, true, type, layer};
    bits_.Set(row, col, true);
}

void BoardModel::ClearAll() {
    std::fill(cells_.begin(), cells_.end(), CellContent{});
    bits_.ClearAll();
}

std::vector<BoardCell> BoardModel::NonFillCells() const {
    std::vector<BoardCell> out;
    for (int r = 0; r < Size(); ++r) {
        for (int c = 0; c < Size(); ++c) {
            if (!bits_.Get(r, c)) out.push_back({r, c});
        }
    }
    return out;
}

PlacementPreview BoardModel::Preview(const ShapeData& piece, int anchorRow, int anchorCol) const {
    PlacementPreview preview;
    if (!Fits(piece, anchorRow, anchorCol)) return preview;
    preview.targets = Targets(piece, anchorRow, anchorCol);
    // Marking block by block on a copy finds each line at the block that completes it, the order
    // the slots would report them in, while the live board stays untouched.
    BoardBits marked = bits_;
    for (const BoardCell& t : preview.targets) {
        marked.Set(t.row, t.col, true);
        NoteCompleted(marked, t, preview.fullRows, preview.fullCols);
    }
    const int n = Size();
    std::vector<bool> seen(static_cast<size_t>(n * n), false);
    auto add = [&](int r, int c) {
        if (!seen[r * n + c]) {
            seen[r * n + c] = true;
            preview.clearCells.push_back({r, c});
        }
    };
    for (int r : preview.fullRows) {
        for (int c = 0; c < n; ++c) add(r, c);
    }
    for (int c : preview.fullCols) {
        for (int r = 0; r < n; ++r) add(r, c);
    }
    for (size_t i = 0; i < preview.targets.size(); ++i) {
        if (Contains(preview.fullRows, preview.targets[i].row) ||
            Contains(preview.fullCols, preview.targets[i].col)) {
            preview.highlightedBlocks.push_back(static_cast<int>(i));
        }
    }
    return preview;
}

MoveResult BoardModel::Place(const ShapeData& piece, int anchorRow, int anchorCol,
                             const std::vector<GemOnCoor>& gems, GemType gemType,
                             const std::vector<int>& blockLayers) {
    MoveResult move;
    if (!Fits(piece, anchorRow, anchorCol)) return move;
    move.targets = Targets(piece, anchorRow, anchorCol);
    for (size_t i = 0; i < move.targets.size(); ++i) {
        const BoardCell& t = move.targets[i];
        if (CarriesGem(piece, static_cast<int>(i), gems)) {
            SetGem(t.row, t.col, gemType, i < blockLayers.size() ? blockLayers[i] : 0);
        } else {
            SetBlock(t.row, t.col);
        }
        NoteCompleted(bits_, t, move.fullRows, move.fullCols);
    }
    move.lines = static_cast<int>(move.fullRows.size() + move.fullCols.size());
    move.clear = ClearLines(move.fullRows, move.fullCols);
    return move;
}

SlotClear BoardModel::ClearSlot(int row, int col) {
    SlotClear visit;
    visit.cell = {row, col};
    if (row < 0 || col < 0 || row >= Size() || col >= Size()) return visit;
    CellContent& cell = Cell(row, col);
    visit.wasFill = cell.isFill;
    cell.isFill = false;
    if (!cell.isGem && cell.gemLayer <= 0) {
        visit.outcome = ClearOutcome::Plain;
        cell = CellContent{};
    } else if (cell.gemLayer > 1) {
        // A guard breaks; the gem itself stays on the board.
        cell.gemLayer -= 1;
        cell.isFill = true;
        cell.isGem = true;
        visit.outcome = ClearOutcome::LayerStripped;
        visit.gemType = cell.gemType;
        visit.layerLeft = cell.gemLayer;
    } else {
        visit.outcome = ClearOutcome::Collected;
        visit.gemType = cell.gemType;
        cell = CellContent{};
    }
    bits_.Set(row, col, cell.isFill);
    return visit;
}

ClearResult BoardModel::ClearLines(const std::vector<int>& rows, const std::vector<int>& cols) {
    ClearResult result;
    const int n = Size();
    auto visit = [&](int r, int c) {
        SlotClear v = ClearSlot(r, c);
        if (v.outcome == ClearOutcome::Collected) {
            ++result.collected;
            const int colour = ToInt(v.gemType);
            if (colour >= 0 && colour < kGemColourCount) ++result.collectedByColour[colour];
        }
        result.visits.push_back(v);
    };
    for (int r : rows) {
        if (r < 0 || r >= n) continue;
        for (int c = 0; c < n; ++c) visit(r, c);
    }
    if (!cols.empty()) {
        for (int r = 0; r < n; ++r) {
            for (int c : cols) {
                if (c >= 0 && c < n) visit(r, c);
            }
        }
    }
    return result;
}
