#include "game/board/model/BoardModel.h"

#include <algorithm>
#include <climits>

#include "game/foundation/model/GameConst.h"

namespace {

int8_t Narrow(int value) {
    return static_cast<int8_t>(std::clamp(value, static_cast<int>(INT8_MIN), static_cast<int>(INT8_MAX)));
}

bool CarriesGem(const ShapeData& piece, int block, std::span<const GemOnCoor> gems) {
    if (gems.empty() || block >= static_cast<int>(piece.lstMatch.size())) return false;
    const Vector2f& at = piece.lstMatch[static_cast<size_t>(block)];
    for (const GemOnCoor& gem : gems) {
        const float dx = gem.coordinate.x - at.x;
        const float dy = gem.coordinate.y - at.y;
        if (dx * dx + dy * dy < 1e-10f) return true;
    }
    return false;
}

// The completed lines in the order the blocks complete them: a line is found at the last block
// of the piece lying in it, the block whose placing fills it. `done` holds the lines; `targets`
// the blocks' cells in block order.
template <class Targets, class Lines>
void OrderLines(const Targets& targets, LineSet done, Lines& rows, Lines& cols) {
    if (done.Empty()) return;
    std::array<int8_t, BoardBits::kMaxSize> lastInRow{};
    std::array<int8_t, BoardBits::kMaxSize> lastInCol{};
    const int count = static_cast<int>(targets.size());
    for (int i = 0; i < count; ++i) {
        lastInRow[static_cast<size_t>(targets[i].row)] = static_cast<int8_t>(i);
        lastInCol[static_cast<size_t>(targets[i].col)] = static_cast<int8_t>(i);
    }
    for (int i = 0; i < count; ++i) {
        const BoardCell& t = targets[i];
        if (done.HasRow(t.row) && lastInRow[static_cast<size_t>(t.row)] == i) rows.push_back(t.row);
        if (done.HasCol(t.col) && lastInCol[static_cast<size_t>(t.col)] == i) cols.push_back(t.col);
    }
}

// Rows (bit r) and columns (bit c) holding a block of the piece.
LineSet Touched(const PieceMask& mask, int anchorRow, int anchorCol) {
    const int r0 = anchorRow - mask.anchorRow;
    const int c0 = anchorCol - mask.anchorCol;
    uint32_t rows = 0, cols = 0;
    for (int i = 0; i < mask.height; ++i) {
        if (mask.rows[static_cast<size_t>(i)] == 0) continue;
        rows |= 1u << (r0 + i);
        cols |= static_cast<uint32_t>(mask.rows[static_cast<size_t>(i)]) << c0;
    }
    return {static_cast<uint16_t>(rows), static_cast<uint16_t>(cols)};
}

LineSet Intersect(LineSet a, LineSet b) {
    return {static_cast<uint16_t>(a.rows & b.rows), static_cast<uint16_t>(a.cols & b.cols)};
}

}  // namespace

SlotClear ClearVisit(BoardCell at, CellContent& cell) {
    SlotClear visit;
    visit.cell = at;
    visit.wasFill = cell.isFill;
    const GemType colour = cell.gemType;
    visit.outcome = ClearCell(cell);
    if (visit.outcome != ClearOutcome::Plain) visit.gemType = colour;
    visit.layerLeft = cell.gemLayer;
    return visit;
}

ClearOutcome ClearCell(CellContent& cell) {
    if (cell.isFill && cell.isGem && cell.gemLayer > 1) {
        // A guard breaks; the gem itself stays on the board.
        cell.gemLayer -= 1;
        return ClearOutcome::LayerStripped;
    }
    const bool collected = cell.isFill && cell.isGem;
    cell = CellContent{};
    return collected ? ClearOutcome::Collected : ClearOutcome::Plain;
}

BoardModel::BoardModel() : BoardModel(GameConst::boardSize) {}

BoardModel::BoardModel(int size) : bits_(size) {}

BoardModel::Stored BoardModel::Pack(const CellContent& cell) {
    return {cell.isFill, cell.isGem, Narrow(ToInt(cell.gemType)), Narrow(cell.gemLayer)};
}

CellContent BoardModel::Unpack(Stored cell) {
    return {cell.isFill, cell.isGem, static_cast<GemType>(cell.gemType), cell.gemLayer};
}

CellContent BoardModel::At(int row, int col) const {
    if (!Inside(row, col)) return CellContent{};
    return Unpack(Cell(row, col));
}

void BoardModel::SetEmpty(int row, int col) {
    if (!Inside(row, col)) return;
    Cell(row, col) = Pack(CellContent{});
    bits_.Set(row, col, false);
}

void BoardModel::SetBlock(int row, int col) {
    if (!Inside(row, col)) return;
    Cell(row, col) = Pack(CellContent{true, false, GemType::NONE, 0});
    bits_.Set(row, col, true);
}

void BoardModel::SetGem(int row, int col, GemType type, int layer) {
    if (!Inside(row, col)) return;
    Cell(row, col) = Pack(CellContent{true, true, type, layer});
    bits_.Set(row, col, true);
}

void BoardModel::ClearAll() {
    cells_.fill(Pack(CellContent{}));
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
    const BlockCell& a = piece.cells.front();
    for (const BlockCell& b : piece.cells)
        preview.targets.push_back({anchorRow + b.x - a.x, anchorCol + b.y - a.y});
    // The lines are found on a copy of the occupancy, so the live board stays untouched.
    const LineSet done = bits_.LinesCompletedBy(piece.mask, anchorRow, anchorCol);
    OrderLines(preview.targets, done, preview.fullRows, preview.fullCols);
    const int n = Size();
    for (int r : preview.fullRows) {
        for (int c = 0; c < n; ++c) preview.clearCells.push_back({r, c});
    }
    for (int c : preview.fullCols) {
        for (int r = 0; r < n; ++r) {
            if (!done.HasRow(r)) preview.clearCells.push_back({r, c});
        }
    }
    for (size_t i = 0; i < preview.targets.size(); ++i) {
        if (done.HasRow(preview.targets[i].row) || done.HasCol(preview.targets[i].col)) {
            preview.highlightedBlocks.push_back(static_cast<int>(i));
        }
    }
    return preview;
}

PieceResult BoardModel::PlacePiece(const ShapeData& piece, int anchorRow, int anchorCol,
                                   std::span<const GemOnCoor> gems, GemType gemType,
                                   std::span<const int> blockLayers) {
    PieceResult move;
    if (!Fits(piece, anchorRow, anchorCol) || piece.cells.empty()) return move;
    move.placed = true;
    const BlockCell& a = piece.cells.front();
    const int count = static_cast<int>(piece.cells.size());
    for (int i = 0; i < count; ++i) {
        const BlockCell& b = piece.cells[static_cast<size_t>(i)];
        const BoardCell t{anchorRow + b.x - a.x, anchorCol + b.y - a.y};
        CellContent content{true, false, GemType::NONE, 0};
        if (CarriesGem(piece, i, gems)) {
            content.isGem = true;
            content.gemType = gemType;
            content.gemLayer =
                i < static_cast<int>(blockLayers.size()) ? blockLayers[static_cast<size_t>(i)] : 0;
        }
        move.targets.push_back(t);
        move.blocks.push_back(content);
        Cell(t.row, t.col) = Pack(content);
    }
    bits_.Place(piece.mask, anchorRow, anchorCol);
    // Only lines through the piece can have been completed by it: any other full line was full
    // before, and the piece could not have fitted into a full line anyway.
    const LineSet done = Intersect(bits_.FullLines(), Touched(piece.mask, anchorRow, anchorCol));
    OrderLines(move.targets, done, move.fullRows, move.fullCols);
    move.lines = move.fullRows.size() + move.fullCols.size();
    return move;
}

MoveResult BoardModel::Place(const ShapeData& piece, int anchorRow, int anchorCol,
                             std::span<const GemOnCoor> gems, GemType gemType,
                             std::span<const int> blockLayers) {
    MoveResult move;
    static_cast<PieceResult&>(move) = PlacePiece(piece, anchorRow, anchorCol, gems, gemType, blockLayers);
    if (move.lines > 0) {
        ClearLines(std::span<const int>(move.fullRows.data(), static_cast<size_t>(move.fullRows.size())),
                   std::span<const int>(move.fullCols.data(), static_cast<size_t>(move.fullCols.size())),
                   move.clear);
    }
    return move;
}

SlotClear BoardModel::ClearSlot(int row, int col) {
    if (!Inside(row, col)) {
        SlotClear outside;
        outside.cell = {row, col};
        return outside;
    }
    CellContent cell = Unpack(Cell(row, col));
    const SlotClear visit = ClearVisit({row, col}, cell);
    Cell(row, col) = Pack(cell);
    bits_.Set(row, col, cell.isFill);
    return visit;
}

ClearResult BoardModel::ClearLines(std::span<const int> rows, std::span<const int> cols) {
    ClearResult result;
    ClearLines(rows, cols, result);
    return result;
}

void BoardModel::ClearLines(std::span<const int> rows, std::span<const int> cols, ClearResult& out) {
    out.visits.clear();
    out.collectedByColour.fill(0);
    out.collected = 0;
    const int n = Size();
    LineSet lines;
    LineList colList;
    for (int c : cols) {
        if (c < 0 || c >= n || lines.HasCol(c)) continue;
        lines.cols = static_cast<uint16_t>(lines.cols | (1u << c));
        colList.push_back(c);
    }
    bool stripped = false;
    auto visit = [&](int r, int c) {
        Stored& stored = Cell(r, c);
        CellContent cell = Unpack(stored);
        const SlotClear v = ClearVisit({r, c}, cell);
        stored = Pack(cell);
        if (v.outcome == ClearOutcome::LayerStripped) stripped = true;
        if (v.outcome == ClearOutcome::Collected) {
            ++out.collected;
            const int index = ToInt(v.gemType);
            if (index >= 0 && index < kGemColourCount) ++out.collectedByColour[static_cast<size_t>(index)];
        }
        out.visits.push_back(v);
    };
    uint16_t rowsDone = 0;
    for (int r : rows) {
        if (r < 0 || r >= n || ((rowsDone >> r) & 1u)) continue;
        rowsDone = static_cast<uint16_t>(rowsDone | (1u << r));
        for (int c = 0; c < n; ++c) visit(r, c);
    }
    lines.rows = rowsDone;
    if (!colList.empty()) {
        for (int r = 0; r < n; ++r) {
            for (int c : colList) visit(r, c);
        }
    }
    // Every cell of the lines is empty now but for the gems that only lost a layer.
    bits_.ClearLines(lines);
    if (stripped) {
        for (const SlotClear& v : out.visits) {
            if (v.outcome == ClearOutcome::LayerStripped && Cell(v.cell.row, v.cell.col).isFill)
                bits_.Set(v.cell.row, v.cell.col, true);
        }
    }
}
