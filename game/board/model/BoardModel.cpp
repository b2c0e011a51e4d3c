#include "game/board/model/BoardModel.h"

#include <algorithm>
#include <climits>

#include "game/foundation/model/GameConst.h"

namespace {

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

LineSet Intersect(LineSet a, LineSet b) {
    return {static_cast<uint16_t>(a.rows & b.rows), static_cast<uint16_t>(a.cols & b.cols)};
}

}  // namespace

namespace {

// Fills the visit in place: the clearing walk writes straight into its result list.
void FillVisit(BoardCell at, CellContent& cell, SlotClear& visit) {
    visit.cell = at;
    visit.wasFill = cell.isFill;
    const GemType colour = cell.gemType;
    visit.outcome = ClearCell(cell);
    visit.gemType = visit.outcome != ClearOutcome::Plain ? colour : GemType::NONE;
    visit.layerLeft = static_cast<int8_t>(cell.gemLayer);  // at most 7 as stored
}

}  // namespace

SlotClear ClearVisit(BoardCell at, CellContent& cell) {
    SlotClear visit;
    FillVisit(at, cell, visit);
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
    if (!cell.isGem) return cell.isFill ? kStoredBlock : 0;
    const int colour = ToInt(cell.gemType);
    const int colourBits = colour >= -1 && colour <= 6 ? colour + 1 : 0;
    const int layer = std::clamp(cell.gemLayer, 0, 7);
    return static_cast<Stored>((cell.isFill ? 0x80 : 0) | (cell.isGem ? 0x40 : 0) | (colourBits << 3) |
                               layer);
}

CellContent BoardModel::Unpack(Stored cell) {
    return {(cell & 0x80) != 0, (cell & 0x40) != 0, static_cast<GemType>(((cell >> 3) & 7) - 1), cell & 7};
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
    PlacePiece(piece, anchorRow, anchorCol, gems, gemType, blockLayers, move);
    return move;
}

void BoardModel::PlacePiece(const ShapeData& piece, int anchorRow, int anchorCol,
                            std::span<const GemOnCoor> gems, GemType gemType,
                            std::span<const int> blockLayers, PieceResult& move) {
    move.placed = false;
    move.targets.clear();
    move.blocks.clear();
    move.fullRows.clear();
    move.fullCols.clear();
    move.lines = 0;
    const int count = static_cast<int>(piece.cells.size());
    if (count == 0 || count > PieceMask::kMaxBlocks || !bits_.Place(piece.mask, anchorRow, anchorCol)) return;
    BoardCell* targets = move.targets.append_room(count);
    CellContent* blocks = move.blocks.append_room(count);
    move.placed = true;
    const BlockCell& a = piece.cells.front();
    LineSet touched;
    std::array<int8_t, BoardBits::kMaxSize> lastInRow{};
    std::array<int8_t, BoardBits::kMaxSize> lastInCol{};
    for (int i = 0; i < count; ++i) {
        const BlockCell& b = piece.cells[static_cast<size_t>(i)];
        const BoardCell t{anchorRow + b.x - a.x, anchorCol + b.y - a.y};
        CellContent content{true, false, GemType::NONE, 0};
        if (!gems.empty() && CarriesGem(piece, i, gems)) {
            content.isGem = true;
            content.gemType = gemType;
            content.gemLayer =
                i < static_cast<int>(blockLayers.size()) ? blockLayers[static_cast<size_t>(i)] : 0;
        }
        ::new (static_cast<void*>(targets + i)) BoardCell(t);
        ::new (static_cast<void*>(blocks + i)) CellContent(content);
        if (!Inside(t.row, t.col)) continue;  // a mask out of step with its cells; never for shipped shapes
        Cell(t.row, t.col) = content.isGem ? Pack(content) : kStoredBlock;
        touched.rows = static_cast<uint16_t>(touched.rows | (1u << t.row));
        touched.cols = static_cast<uint16_t>(touched.cols | (1u << t.col));
        lastInRow[static_cast<size_t>(t.row)] = static_cast<int8_t>(i);
        lastInCol[static_cast<size_t>(t.col)] = static_cast<int8_t>(i);
    }
    // Only lines through the piece can have been completed by it: any other full line was full
    // before, and the piece could not have fitted into a full line anyway.
    const LineSet done = Intersect(bits_.FullLines(), touched);
    if (done.Empty()) return;
    // A line is found at the last block of the piece lying in it, the block whose placing fills
    // it, the order the completion tests of the blocks meet them in.
    for (int i = 0; i < count; ++i) {
        const BoardCell& t = targets[i];
        if (done.HasRow(t.row) && lastInRow[static_cast<size_t>(t.row)] == i) move.fullRows.push_back(t.row);
        if (done.HasCol(t.col) && lastInCol[static_cast<size_t>(t.col)] == i) move.fullCols.push_back(t.col);
    }
    move.lines = move.fullRows.size() + move.fullCols.size();
}

MoveResult BoardModel::Place(const ShapeData& piece, int anchorRow, int anchorCol,
                             std::span<const GemOnCoor> gems, GemType gemType,
                             std::span<const int> blockLayers) {
    MoveResult move;
    PlacePiece(piece, anchorRow, anchorCol, gems, gemType, blockLayers, move);
    if (move.lines > 0) {
        LineSet lines;
        for (int r : move.fullRows) lines.rows = static_cast<uint16_t>(lines.rows | (1u << r));
        for (int c : move.fullCols) lines.cols = static_cast<uint16_t>(lines.cols | (1u << c));
        WalkLines(move.fullRows, move.fullCols, lines, move.clear);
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
    const int n = Size();
    LineList rowList, colList;
    LineSet lines;
    for (int r : rows) {
        if (r < 0 || r >= n || lines.HasRow(r)) continue;
        lines.rows = static_cast<uint16_t>(lines.rows | (1u << r));
        rowList.push_back(r);
    }
    for (int c : cols) {
        if (c < 0 || c >= n || lines.HasCol(c)) continue;
        lines.cols = static_cast<uint16_t>(lines.cols | (1u << c));
        colList.push_back(c);
    }
    WalkLines(rowList, colList, lines, out);
}

void BoardModel::WalkLines(const LineList& rowList, const LineList& colList, LineSet lines,
                           ClearResult& out) {
    out.visits.clear();
    out.collectedByColour.fill(0);
    out.collected = 0;
    const int n = Size();
    // Each line is walked once, so its visits are known up front and fit the list.
    const int count = (rowList.size() + colList.size()) * n;
    SlotClear* visits = out.visits.append_room(count);
    if (!visits) return;
    int k = 0;
    bool stripped = false;
    auto visit = [&](int r, int c) {
        Stored& stored = Cell(r, c);
        void* room = visits + k++;
        if ((stored & 0x40) == 0) {
            // No gem: the common case needs no unpacking.
            ::new (room) SlotClear{{r, c}, GemType::NONE, ClearOutcome::Plain, (stored & 0x80) != 0, 0};
            stored = 0;
            return;
        }
        CellContent cell = Unpack(stored);
        const SlotClear& v = *::new (room) SlotClear(ClearVisit({r, c}, cell));
        stored = Pack(cell);
        if (v.outcome == ClearOutcome::LayerStripped) stripped = true;
        if (v.outcome == ClearOutcome::Collected) {
            ++out.collected;
            const int index = ToInt(v.gemType);
            if (index >= 0 && index < kGemColourCount) ++out.collectedByColour[static_cast<size_t>(index)];
        }
    };
    for (int r : rowList) {
        for (int c = 0; c < n; ++c) visit(r, c);
    }
    if (!colList.empty()) {
        for (int r = 0; r < n; ++r) {
            for (int c : colList) visit(r, c);
        }
    }
    // Every cell of the lines is empty now but for the gems that only lost a layer.
    bits_.ClearLines(lines);
    if (stripped) {
        for (const SlotClear& v : out.visits) {
            if (v.outcome == ClearOutcome::LayerStripped && (Cell(v.cell.row, v.cell.col) & 0x80) != 0)
                bits_.Set(v.cell.row, v.cell.col, true);
        }
    }
}
